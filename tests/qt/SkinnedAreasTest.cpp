// SPDX-License-Identifier: GPL-2.0-or-later
// The shared layer of the skinned windows: a small window of painted areas seen through
// Qt's accessibility interfaces, its actions and its keys.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <QWidget>
#include <vector>

#include "TestApplication.h"
#include "ui/access/qt/AreaKeys.h"
#include "ui/access/qt/SkinnedAreas.h"

namespace {

// A menu button, a choice of two, a switch, a note and a disabled button; one real edit box.
class PaintedWindow : public QWidget, public SkinnedAreas {
public:
    // The edit box is a real child widget that Qt deletes with the window. It starts at y 150,
    // below the last painted area, which ends at y 140, so the two kinds of children do not
    // overlap.
    PaintedWindow()
    {
        resize(300, 200);
        (new QLineEdit(this))->setGeometry(10, 150, 100, 20);
        AdoptSkinnedWindow(*this);
    }

    // The list is built anew from the public fields on each call, so a test changes a field and
    // the next accessibility query must show it without any notice being sent.
    std::vector<AccessibleArea> AccessibleAreas() const override
    {
        std::vector<AccessibleArea> areas(5);
        areas[0] = {7, AreaRole::PushButton, "Button 1: Left click", "", {}, {0, 0, 50, 20}};
        areas[0].state.hasPopup = true;
        // Both radio buttons end with the same value 0, which the other areas leave at its
        // default. They form the one choice that the arrow keys move within.
        areas[1] = {8, AreaRole::RadioButton, "Profile 1", "", {}, {0, 30, 50, 50}, 0};
        areas[1].state.checked = choice == 8;
        // Rectangles are left, top, right, bottom, not width and height: {60, 30, 110, 50} is 50
        // wide and 20 high.
        areas[2] = {9, AreaRole::RadioButton, "Profile 2", "", {}, {60, 30, 110, 50}, 0};
        areas[2].state.checked = choice == 9;
        areas[3] = {10, AreaRole::CheckBox, "Level 1", "800 DPI", {}, {0, 60, 20, 80}};
        areas[3].state.checked = switchedOn;
        areas[4] = {11, AreaRole::StaticText, note, "", {}, {0, 90, 200, 110}};
        areas[4].focusable = false;
        // The optional area comes last, so leaving it out keeps the indexes of the other painted
        // areas. Only the edit box moves, from 6 to 5.
        if (withDisabled) {
            areas.push_back({12, AreaRole::PushButton, "Off", "", {}, {0, 120, 50, 140}});
            // Unlike the note, this area does not clear focusable. The interface must report it as
            // not focusable because it is disabled.
            areas.back().state.disabled = true;
        }
        return areas;
    }
    int FocusedArea() const override { return focused; }
    void FocusArea(int id) override { focused = id; }
    // Only the id is recorded, and neither choice nor switchedOn changes. The checked radio button
    // therefore stays 8 however the focus moves.
    void ActivateArea(int id) override { activated.push_back(id); }

    // Holds an area id (8 or 9), not an index into the list.
    int choice = 8;
    bool switchedOn = false;
    bool withDisabled = true;
    std::string note = "Mouse connected";
    // No area has the id -1, so it stands for no focus.
    int focused = -1;
    std::vector<int> activated;
};

QAccessibleInterface* Child(QWidget& window, int index)
{
    return QAccessible::queryAccessibleInterface(&window)->child(index);
}

class SkinnedAreasTest : public ::testing::Test {
protected:
    // A QWidget cannot be built without an application object, so this has to run before a test
    // makes its window.
    void SetUp() override { EnsureApplication(); }
};

} // namespace

TEST_F(SkinnedAreasTest, AreasAreChildrenWithRoleNameValueAndStateThenTheRealControls)
{
    PaintedWindow window;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&window);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Window);
    // Six painted areas, the disabled button included, and then the one edit box.
    ASSERT_EQ(iface->childCount(), 7);

    struct Expected {
        QAccessible::Role role;
        const char* name;
        const char* value;
        bool checked, focusable, disabled, popup;
    };
    const Expected expected[] = {
        {QAccessible::Button, "Button 1: Left click", "", false, true, false, true},
        {QAccessible::RadioButton, "Profile 1", "", true, true, false, false},
        {QAccessible::RadioButton, "Profile 2", "", false, true, false, false},
        {QAccessible::CheckBox, "Level 1", "800 DPI", false, true, false, false},
        {QAccessible::StaticText, "Mouse connected", "", false, false, false, false},
        {QAccessible::Button, "Off", "", false, false, true, false},
    };
    // Covers the painted areas only; child 6 is the real control and is checked on its own below.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface* area = iface->child(i);
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->role(), expected[i].role);
        EXPECT_EQ(area->text(QAccessible::Name), QString::fromUtf8(expected[i].name));
        EXPECT_EQ(area->text(QAccessible::Value), QString::fromUtf8(expected[i].value));
        // The state members are bit-fields, to which EXPECT_EQ cannot bind a reference, so each is
        // turned into a bool first.
        EXPECT_EQ(bool(area->state().checked), expected[i].checked);
        EXPECT_EQ(bool(area->state().focusable), expected[i].focusable);
        EXPECT_EQ(bool(area->state().disabled), expected[i].disabled);
        EXPECT_EQ(bool(area->state().hasPopup), expected[i].popup);
        EXPECT_EQ(area->parent(), iface);
        // Together with the parent check this proves the way back: a client that holds an area can
        // find its window and its place in it.
        EXPECT_EQ(iface->indexOfChild(area), i);
    }
    QAccessibleInterface* edit = iface->child(6);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->role(), QAccessible::EditableText);
    EXPECT_EQ(iface->indexOfChild(edit), 6);
    EXPECT_EQ(iface->child(7), nullptr);

    // In window coordinates on the screen: a point in the second profile finds it.
    const QPoint inside = window.mapToGlobal(QPoint(70, 40));
    // Local point (70, 40) lies in {60, 30, 110, 50}, the area at index 2. It is mapped first
    // because accessibility works in screen coordinates.
    EXPECT_EQ(iface->childAt(inside.x(), inside.y()), iface->child(2));
    EXPECT_EQ(iface->child(2)->rect(), QRect(window.mapToGlobal(QPoint(60, 30)), QSize(50, 20)));
}

TEST_F(SkinnedAreasTest, AnAreaKeepsItsInterfaceWhileItIsShownAndIsInvalidWhenGone)
{
    PaintedWindow window;
    // The pointer is kept through all the changes below, so the object must live on while its area
    // is absent.
    QAccessibleInterface* off = Child(window, 5);
    const QAccessible::Id id = QAccessible::uniqueId(off);
    window.note = "Mouse not connected";
    // Another area's new name must not make the window replace its interfaces.
    EXPECT_EQ(Child(window, 5), off);
    EXPECT_EQ(Child(window, 4)->text(QAccessible::Name), QStringLiteral("Mouse not connected"));

    window.withDisabled = false;
    // Asked through the kept pointer, because index 5 now belongs to the edit box.
    EXPECT_FALSE(off->isValid());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&window)->childCount(), 6);
    window.withDisabled = true;
    EXPECT_EQ(Child(window, 5), off) << "the same area comes back as the same object";
    EXPECT_EQ(QAccessible::uniqueId(Child(window, 5)), id);
}

TEST_F(SkinnedAreasTest, ActionsDoWhatAClickDoes)
{
    PaintedWindow window;
    struct Case {
        int index;
        QStringList names;
    };
    // Names are compared in order. Only the area with a popup offers the menu action, while the
    // note and the disabled button still have an action interface, with an empty list.
    const Case cases[] = {
        {0, {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::showMenuAction(),
             QAccessibleActionInterface::setFocusAction()}},
        {1, {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::setFocusAction()}},
        {3, {QAccessibleActionInterface::toggleAction(), QAccessibleActionInterface::setFocusAction()}},
        {4, {}},
        {5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        QAccessibleActionInterface* actions = Child(window, c.index)->actionInterface();
        ASSERT_NE(actions, nullptr);
        EXPECT_EQ(actions->actionNames(), c.names);
    }

    Child(window, 0)->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    Child(window, 3)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    // The disabled button does not list this action, but a client can still ask for it, and the
    // call must have no effect.
    Child(window, 5)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Index 0 is id 7 and index 3 is id 10; id 12 of the disabled button must be absent. Showing
    // the menu counts as the same activation as a press.
    EXPECT_EQ(window.activated, (std::vector<int>{7, 10})) << "a disabled area does nothing";

    Child(window, 2)->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_EQ(window.focused, 9);
    EXPECT_TRUE(window.activated.size() == 2) << "taking the focus is no click";
}

TEST_F(SkinnedAreasTest, KeysMoveBetweenStopsAndActivateTheFocusedArea)
{
    PaintedWindow window;
    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        int focused;
        std::vector<int> activated;
    };
    // One window goes through all the rows, so each row starts from the focus the row before left,
    // and activated is the whole list so far. Tab from 8 goes to 10, not 9, because the choice is
    // a single stop. From 10 it passes 11 and 12 and wraps to 7, and Backtab wraps the other way.
    const Step steps[] = {
        {Qt::Key_Return, Qt::NoModifier, -1, {}},       // nothing focused: nothing acts
        {Qt::Key_Tab, Qt::NoModifier, 7, {}},
        {Qt::Key_Tab, Qt::NoModifier, 8, {}},           // the choice is entered at its checked member
        {Qt::Key_Right, Qt::NoModifier, 9, {}},
        {Qt::Key_Down, Qt::NoModifier, 8, {}},          // and wraps round
        {Qt::Key_Tab, Qt::NoModifier, 10, {}},
        {Qt::Key_Space, Qt::NoModifier, 10, {10}},
        {Qt::Key_Tab, Qt::NoModifier, 7, {10}},         // past the note and the disabled button
        {Qt::Key_Backtab, Qt::ShiftModifier, 10, {10}},
        {Qt::Key_Enter, Qt::KeypadModifier, 10, {10, 10}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        // True is expected in every row, even for Return with nothing focused: the key counts as
        // handled although it activates nothing.
        EXPECT_TRUE(HandleAreaKey(window, window, s.key, s.modifiers));
        EXPECT_EQ(window.focused, s.focused);
        EXPECT_EQ(window.activated, s.activated);
    }
    EXPECT_FALSE(HandleAreaKey(window, window, Qt::Key_Tab, Qt::ControlModifier)) << "Ctrl+Tab is the window's";
    EXPECT_FALSE(HandleAreaKey(window, window, Qt::Key_A, Qt::NoModifier));
}
