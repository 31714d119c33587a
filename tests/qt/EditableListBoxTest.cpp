// SPDX-License-Identifier: GPL-2.0-or-later
// The list with an in-place edit box, on its own in a window, with real key events:
// how an edit begins and each way it ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "TestApplication.h"
#include "ui/macropage/qt/EditableListBox.h"

namespace {

// Drives a list of 40 lines in a real, active window, with a plain line edit below it that can
// take the focus away. SetUp leaves the list focused on row 3, and the tests start from there.
// CtrlA opens the edit on that row and Type replaces its text; a test then ends the edit in some
// way and compares the list's state, the row's text and the signals sent.
class EditableListBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&top);
        list = new CEditableListBox;
        other = new QLineEdit;
        layout->addWidget(list);
        layout->addWidget(other);
        // Odd rows hold a delay and even rows a key, so row 3 reads "    30ms". Forty rows do not
        // fit in a window 150 pixels high, which gives the scrolling case a range to move through.
        for (int i = 0; i < 40; ++i)
            list->addItem(i % 2 ? QString("    %1ms").arg(i * 10) : QString("[↓]A"));
        top.resize(200, 150);
        top.show();
        QApplication::setActiveWindow(&top);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&top));
        list->setFocus();
        list->setCurrentRow(3);
    }
    void CtrlA() { QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier); }
    // Replaces the edit's text the way a user does: select all, type.
    void Type(const QString& text)
    {
        ASSERT_TRUE(list->EditBox());
        list->EditBox()->selectAll();
        QTest::keyClicks(list->EditBox(), text);
    }

    // Members are built in the order they are declared, and a QWidget needs an existing
    // QApplication, so this has to stay above top.
    struct ApplicationFirst {
        ApplicationFirst() { EnsureApplication(); }
    } application; // before the window
    QWidget top;
    CEditableListBox* list = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(EditableListBox, CtrlA_OpensTheEditOverTheSelectedLineWithItsTextSelected)
{
    CtrlA();
    ASSERT_TRUE(list->IsEditing());
    CEditHelper* edit = list->EditBox();
    EXPECT_EQ(edit->text(), "    30ms");
    EXPECT_EQ(edit->selectedText(), "    30ms");
    // The box is 4 pixels taller than its row, 2 above and 2 below.
    EXPECT_EQ(edit->geometry(), list->visualItemRect(list->item(3)).adjusted(0, -2, 0, 2));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(list->EditLine(), 3);
}

TEST_F(EditableListBox, OtherCharactersAndNoSelection_OpenNothing)
{
    QTest::keyClick(list, Qt::Key_A);
    EXPECT_FALSE(list->IsEditing());
    list->setCurrentRow(-1);
    CtrlA();
    EXPECT_FALSE(list->IsEditing());
    // Character 1 is what Ctrl+A types; handing it over directly still opens nothing without a
    // selected row.
    list->OnChar(1);
    EXPECT_FALSE(list->IsEditing());
}

TEST_F(EditableListBox, EachEnd_KeepsOrDropsTheTextAndAlwaysAnnouncesTheClose)
{
    struct Case {
        const char* name;
        QString typed;
        std::function<void()> end;
        QString line3;
        int changes;
    };
    const Case cases[] = {
        {"Return released, unchanged", "    30ms", [this] { QTest::keyRelease(list->EditBox(), Qt::Key_Return); }, "    30ms", 0},
        {"Return released, changed", "500", [this] { QTest::keyRelease(list->EditBox(), Qt::Key_Return); }, "500", 1},
        {"Escape released", "500", [this] { QTest::keyRelease(list->EditBox(), Qt::Key_Escape); }, "    30ms", 0},
        {"focus lost", "77", [this] { other->setFocus(); }, "77", 1},
        {"list scrolled", "88", [this] { list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum()); }, "88", 1},
    };
    for (const Case& c : cases) {
        // The row is reset before the spies exist, so undoing the previous case's text is not
        // counted as a change.
        list->item(3)->setText("    30ms");
        list->setCurrentRow(3);
        list->verticalScrollBar()->setValue(0);
        list->setFocus();
        QSignalSpy closes(list, &CEditableListBox::eventEditClosed);
        QSignalSpy changes(list, &CEditableListBox::itemTextChanged);
        CtrlA();
        Type(c.typed);
        c.end();
        EXPECT_FALSE(list->IsEditing()) << c.name;
        EXPECT_EQ(list->item(3)->text(), c.line3) << c.name;
        EXPECT_EQ(list->count(), 40) << c.name;
        ASSERT_EQ(closes.count(), 1) << c.name;
        EXPECT_EQ(closes.at(0).at(0).toInt(), 3) << c.name;
        ASSERT_EQ(changes.count(), c.changes) << c.name;
        if (c.changes) {
            EXPECT_EQ(changes.at(0).at(0).toInt(), 3);
            EXPECT_EQ(changes.at(0).at(1).toString(), "    30ms");
            EXPECT_EQ(list->currentRow(), 3) << c.name;
        }
        // Deferred deletes wait for an event loop to take them, so they are delivered by hand
        // before the children are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the old box goes
        EXPECT_EQ(list->viewport()->findChildren<CEditHelper*>().size(), 0) << c.name;
    }
}

TEST_F(EditableListBox, DestroyedWhileEditing_GoesQuietly)
{
    CtrlA();
    ASSERT_TRUE(list->IsEditing());
    QSignalSpy closes(list, &CEditableListBox::eventEditClosed);
    delete list;
    // A deleted child leaves its parent's list of children, so top does not delete it a second
    // time.
    list = nullptr;
    EXPECT_EQ(closes.count(), 0);
}

} // namespace
