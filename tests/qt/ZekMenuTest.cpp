// SPDX-License-Identifier: GPL-2.0-or-later
// The owner-drawn menus: every item of both menu resources in the table, measured and
// drawn in the utility's colours, commands delivered, the language followed.
#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <memory>
#include <gtest/gtest.h>

#include "ui/menus/MenuResources.h"
#include "ui/menus/qt/ZekMenu.h"
#include "WindowSeamsFixture.h"

namespace {

// Holds the widget that owns the popups and collects the commands they send. The menus themselves
// are globals, so each test loads them anew with its own owner and handler.
class ZekMenuTest : public WindowSeamsFixture {
protected:
    void SetUp() override
    {
        WindowSeamsFixture::SetUp();
        m_pOwner = std::make_unique<QWidget>();
    }
    void TearDown() override
    {
        // The base is taken down while the owner still exists. Resetting the owner afterwards also
        // deletes the menus under it, as Qt deletes children with their parent.
        WindowSeamsFixture::TearDown();
        m_pOwner.reset();
    }

    // Looks at one level only and compares the whole text, trailing blanks included: "Down" would
    // not find "Down ". Submenus are reached by calling it again on the action's menu.
    static QAction* ActionNamed(QMenu* menu, const QString& text)
    {
        for (QAction* action : menu->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }

    std::unique_ptr<QWidget> m_pOwner;
    // In the order sent, so a test can check the sequence and that nothing was sent twice.
    std::vector<int> m_Commands;
    CZekMenu::CommandHandler Record()
    {
        // The handler refers to this fixture and must not be called after the test has ended.
        return [this](int command) { m_Commands.push_back(command); };
    }
};

TEST_F(ZekMenuTest, LoadsEveryItemOfEveryLevelParentFirst)
{
    // The second round loads over the first, so the counts below also show that loading replaces
    // the items instead of adding to them.
    for (bool english : {true, false}) {
        LoadOwnerDrawnMenus(english, m_pOwner.get(), Record());
        SCOPED_TRACE(english ? "English" : "Chinese");
        ASSERT_EQ(g_menuEventContext.ItemCount(), 23);
        ASSERT_EQ(g_menuTray.ItemCount(), 3);
        const auto& e = g_menuEventContext;
        // Item 0 is the menu's own title; it is in the table but not among the popup's actions.
        // From there each parent comes directly before its children: "Add Forward" 1, "Left
        // Button" 2, "Down " 3.
        EXPECT_EQ(e.Item(0).text, english ? QStringLiteral("MENU_CN") : QStringLiteral("插入菜单"));
        EXPECT_EQ(e.Item(1).text, english ? QStringLiteral("Add Forward") : QStringLiteral("项前插入    "));
        // An item that opens a submenu carries this mark instead of a command.
        EXPECT_EQ(e.Item(1).id, MENU_SUBMENU);
        EXPECT_EQ(e.Item(2).text, english ? QStringLiteral("Left Button") : QStringLiteral("左键    "));
        EXPECT_EQ(e.Item(3).text, english ? QStringLiteral("Down ") : QStringLiteral("向下    "));
        // The same entry sends a different command in each language, so whoever handles the
        // commands has to know both numbers.
        EXPECT_EQ(e.Item(3).id, english ? 32802 : 32817);
        EXPECT_EQ(e.Item(21).text, english ? QStringLiteral("Modify Delay") : QStringLiteral("修改延迟"));
        EXPECT_EQ(e.Item(22).id, english ? 32781 : 32836);
        EXPECT_EQ(g_menuTray.Item(1).text, english ? QStringLiteral("Show Window") : QStringLiteral("显示窗口   "));

        // What is shown is the popup's contents, with the same texts.
        QMenu* popup = g_menuEventContext.Popup();
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->actions().size(), 4);
        // The last action of the popup is the last item of the table, although their indexes are 3
        // and 22: the popup counts its top level only.
        EXPECT_EQ(popup->actions()[3]->text(), e.Item(22).text);
        ASSERT_NE(popup->actions()[0]->menu(), nullptr);
        EXPECT_EQ(popup->actions()[0]->menu()->actions().size(), 3);
    }
}

TEST_F(ZekMenuTest, TextsMeasureEightPixelsACharacter_ItemsAddTheRoomAroundAndTwentyHigh)
{
    EXPECT_EQ(CZekMenu::MeasureItem(QStringLiteral("Modify Delay")), QSize(96, 20));
    EXPECT_EQ(CZekMenu::MeasureItem(QStringLiteral("Show Window")), QSize(88, 20));
    // Four Chinese characters and three blanks are 7 characters, so 7 * 8 = 56. Wide characters
    // count like others, and trailing blanks add to the width.
    EXPECT_EQ(CZekMenu::MeasureItem(QStringLiteral("显示窗口   ")), QSize(56, 20));

    LoadOwnerDrawnMenus(true, m_pOwner.get(), Record());
    QMenu* popup = g_menuEventContext.Popup();
    popup->popup(QPoint(0, 0));
    QAction* modify = ActionNamed(popup, QStringLiteral("Modify Delay"));
    ASSERT_NE(modify, nullptr);
    EXPECT_EQ(popup->actionGeometry(modify).height(), 20);
    // The widest item sets the column: "Add Backward" with the check-mark room, 8 pixels
    // a character, a margin and its submenu arrow's room.
    EXPECT_EQ(popup->actionGeometry(modify).width(), 10 + 12 * 8 + 6 + 16);
    popup->hide();
}

TEST_F(ZekMenuTest, EveryItemHoldsItsWholeTextAndItsArrowApart_InBothLanguages)
{
    constexpr int TEXT_LEFT = 10;
    constexpr int ARROW = 10 + 2; // half an item high, 2 pixels from the right edge
    for (bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        LoadOwnerDrawnMenus(english, m_pOwner.get(), Record());
        // A work list that grows while it is walked: submenus are appended below until no level is
        // left. The loop uses an index because push_back may move the elements and make iterators
        // invalid.
        std::vector<QMenu*> menus = {g_menuEventContext.Popup(), g_menuTray.Popup()};
        for (std::size_t i = 0; i < menus.size(); ++i) {
            QMenu* menu = menus[i];
            const QFontMetrics metrics(menu->font());
            for (QAction* action : menu->actions()) {
                SCOPED_TRACE(action->text().toStdString());
                const QRect item = menu->actionGeometry(action);
                // Uses the real width of the text in the menu's font, not the 8 pixels a character
                // of the measurement. Trailing blanks are trimmed, since cutting them loses
                // nothing visible.
                const int textEnd = item.left() + TEXT_LEFT + metrics.horizontalAdvance(action->text().trimmed());
                // QRect::right() is the last pixel inside, so + 1 gives the edge just behind the
                // item. An item with a submenu ends 12 pixels earlier.
                const int room = item.right() + 1 - (action->menu() ? ARROW : 0);
                EXPECT_LE(textEnd, room) << "the text is cut or runs under the arrow";
                if (action->menu())
                    menus.push_back(action->menu());
            }
        }
    }
}

TEST_F(ZekMenuTest, HighlightedItemHasAFrameAndAGradientOtherItemsTheBar)
{
    LoadOwnerDrawnMenus(true, m_pOwner.get(), Record());
    QMenu* popup = g_menuTray.Popup();
    popup->popup(QPoint(0, 0));
    QAction* show = ActionNamed(popup, QStringLiteral("Show Window"));
    ASSERT_NE(show, nullptr);
    // Highlights the item without a mouse, and must come before grab, which paints the menu as it
    // is at that moment.
    popup->setActiveAction(show);
    const QImage picture = popup->grab().toImage();
    const QRect lit = popup->actionGeometry(show);
    const QRect plain = popup->actionGeometry(ActionNamed(popup, QStringLiteral("Exit Driver")));
    popup->hide();

    // The frame is one pixel wide; the left edge and the top right corner are sampled.
    EXPECT_EQ(picture.pixelColor(lit.left(), lit.center().y()), QColor(0, 0, 0)) << "frame";
    EXPECT_EQ(picture.pixelColor(lit.right(), lit.top()), QColor(0, 0, 0)) << "frame";
    // One pixel inside the frame at the right end, where no text reaches. Of the item's 20 rows
    // the frame takes two, which leaves 18 for the gradient: green goes from 0 to 238 over 17
    // steps, on average 14 a row.
    EXPECT_EQ(picture.pixelColor(lit.right() - 1, lit.top() + 1), QColor(0, 0, 255)) << "first inner row";
    EXPECT_EQ(picture.pixelColor(lit.right() - 1, lit.bottom() - 1), QColor(0, 238, 255)) << "last of 18 rows";
    EXPECT_EQ(picture.pixelColor(plain.right() - 1, plain.center().y()), QColor(0, 120, 153));

    // The text is white (its anti-aliased edges nearly so) and starts 10 pixels in.
    auto whiteColumns = [&](const QRect& r) {
        // Stays -1 when no white is found; the result is then negative and fails the checks for at
        // least 10.
        int first = -1;
        for (int x = r.left(); x <= r.right() && first < 0; ++x)
            for (int y = r.top() + 2; y < r.bottom() - 1; ++y) {
                const QColor c = picture.pixelColor(x, y);
                // All three channels must be high. The bar and both ends of the gradient have no
                // red at all, so they are not taken for text.
                if (c.red() > 200 && c.green() > 200 && c.blue() > 200)
                    first = x;
            }
        return first - r.left();
    };
    EXPECT_GE(whiteColumns(lit), 10);
    // Allows for the blank space a font may leave before its first letter, so the text need not
    // start at exactly 10.
    EXPECT_LE(whiteColumns(lit), 13);
    EXPECT_GE(whiteColumns(plain), 10);
}

TEST_F(ZekMenuTest, ChosenItemsSendTheirCommandAndALanguageSwitchReplacesTheTexts)
{
    LoadOwnerDrawnMenus(true, m_pOwner.get(), Record());
    // trigger sends the command without the menu being open.
    ActionNamed(g_menuTray.Popup(), QStringLiteral("Exit Driver"))->trigger();
    QMenu* middle = ActionNamed(ActionNamed(g_menuEventContext.Popup(), QStringLiteral("Add Backward"))->menu(),
                                QStringLiteral("Mid Button"))
                        ->menu();
    ActionNamed(middle, QStringLiteral("Up"))->trigger();
    EXPECT_EQ(m_Commands, (std::vector<int>{32800, 32814}));

    // The old popups are deleted here, so "middle" and other pointers taken from them before must
    // not be used any more.
    ReloadOwnerDrawnMenus(false, m_pOwner.get(), Record());
    EXPECT_EQ(g_menuTray.Popup()->actions()[0]->text(), QStringLiteral("显示窗口   "));
    EXPECT_EQ(g_menuEventContext.Popup()->actions()[2]->text(), QStringLiteral("修改延迟"));
    // One popup for each of the two menus; submenus are not direct children of the owner. No event
    // loop runs between the reload and this count, so popups merely marked with deleteLater would
    // still be found.
    EXPECT_EQ(m_pOwner->findChildren<QMenu*>(Qt::FindDirectChildrenOnly).size(), 2) << "the old menus are gone";
}

} // namespace
