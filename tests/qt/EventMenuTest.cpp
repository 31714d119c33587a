// SPDX-License-Identifier: GPL-2.0-or-later
// The event list's context menu with real right clicks and keys through the window's
// filter: which line a click or the Menu key picks, the menu's commands on the macro,
// and the edited delay.
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>

#include "MacroPageFixture.h"
#include "macros/EventMenu.h"
#include "ui/menus/MenuResources.h"
#include "ui/menus/qt/ZekMenu.h"

namespace {

// Opens a macro on the advanced page, sends clicks or keys to the main window's native window, and
// compares the stored macro with the lines the list shows. A click records the line, event and
// macro it picked in globals, so tests click first and run a command after. An event takes one
// line and its delay the next, except that the last event shows no delay; line n therefore belongs
// to event n / 2. Tests that walk through several macros leave the page before opening the next
// one.
constexpr uint8_t DOWN = MACRO_EVENT_DOWN, UP = MACRO_EVENT_UP;
// Lines: 0 [↓]A, 1 10ms, 2 [↑]A, 3 20ms, 4 [↓]B, 5 30ms, 6 [↑]B.
const std::vector<TestEvent> kTwoTaps{{4, DOWN, 10}, {4, UP, 20}, {5, DOWN, 30}, {5, UP, 0}};

// Commands of the English menu (the Chinese numbers do the same).
constexpr int ADD_BEFORE_LEFT_DOWN = 32802;
constexpr int ADD_AFTER_LEFT_DOWN = 32809;
constexpr int ADD_AFTER_MID_UP = 32814;
constexpr int MODIFY_DELAY = 32780;
constexpr int DELETE_EVENT = 32781;
constexpr int DELETE_EVENT_CN = 32836;

class EventMenu : public MacroPageFixture {
protected:
    void Open(std::initializer_list<std::pair<std::u16string, std::vector<TestEvent>>> macros)
    {
        SetMacros(macros);
        // A command picked inside the popup reaches the window through this callback; Choose skips
        // the popup's items and calls OnCommand itself.
        LoadOwnerDrawnMenus(true, &window, [this](int command) { window.OnCommand(command); });
        window.resize(TestSkin::PAGE_WIDTH, 260);
        EnterAdvancedPage();
        ASSERT_TRUE(g_pEventList);
        // The test skin's list is one cell high; room for every line here.
        g_pEventList->setGeometry(0, 20, 200, 230);
    }
    void TearDown() override
    {
        // The popup belongs to a global that outlives the test, so one left open would still be
        // showing in the next.
        if (QMenu* menu = g_menuEventContext.Popup())
            menu->hide();
    }
    int ItemHeight() const { return g_pEventList->visualItemRect(g_pEventList->item(0)).height(); }
    // A right-button release at a point of the event list's client area.
    void RightClickAt(QPoint inList)
    {
        // The event goes to the main window, not to the list, so the point is converted from the
        // list's viewport to the screen and from there to the window.
        const QPoint global = g_pEventList->viewport()->mapToGlobal(inList);
        // On a release the button is named as the cause but is no longer among those held, hence
        // NoButton.
        QMouseEvent event(QEvent::MouseButtonRelease, QPointF(window.mapFromGlobal(global)), QPointF(global),
                          Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.windowHandle(), &event);
    }
    void RightClickLine(int line) { RightClickAt(QPoint(5, line * ItemHeight() + ItemHeight() / 2)); }
    bool MenuShown() const { return g_menuEventContext.Popup() && g_menuEventContext.Popup()->isVisible(); }
    void Choose(int command)
    {
        // Needs a popup that has been loaded. It is hidden first, as it would be once an item had
        // been chosen.
        g_menuEventContext.Popup()->hide();
        window.OnCommand(command);
    }
    // Types into the open in-place edit and ends it with the release of a key.
    void EditAndEnd(const QString& text, Qt::Key end)
    {
        ASSERT_TRUE(g_pEventList->IsEditing());
        g_pEventList->EditBox()->setText(text);
        // The release alone ends the edit, so no press is sent.
        QKeyEvent release(QEvent::KeyRelease, end, Qt::NoModifier);
        QCoreApplication::sendEvent(g_pEventList->EditBox(), &release);
    }
};

TEST_F(EventMenu, RightClick_PicksTheLineUnderThePointerAndOpensOnlyOnALine)
{
    Open({{u"first", kTwoTaps}, {u"second", kTwoTaps}});
    RightClickLine(4);
    EXPECT_TRUE(MenuShown());
    EXPECT_EQ(g_nEventLine, 4);
    EXPECT_EQ(g_pEventList->currentRow(), 4);
    // Four events and three delays; the last event's delay has no line.
    EXPECT_EQ(g_nEventLineCount, 7);
    EXPECT_EQ(g_nMenuEventLine, 4);
    EXPECT_EQ(g_nMenuEvent, 2);
    EXPECT_EQ(g_nMenuMacro, 1) << "the selected macro";
    // Were it left open, the next MenuShown check would see this menu and not the result of the
    // next click.
    g_menuEventContext.Popup()->hide();

    RightClickLine(9);
    EXPECT_FALSE(MenuShown()) << "below the last line";
    EXPECT_EQ(g_nEventLine, 9);
    EXPECT_EQ(g_nMenuEventLine, -1) << "no line selected";
    EXPECT_EQ(g_nMenuEvent, 0);

    RightClickAt(QPoint(-30, 5));
    EXPECT_FALSE(MenuShown()) << "outside the list";
}

TEST_F(EventMenu, AddForwardAndBackward_InsertALeftPressBeforeOrAfterTheEvent)
{
    const struct {
        int command;
        int newEvent;
    } cases[] = {{ADD_BEFORE_LEFT_DOWN, 2}, {ADD_AFTER_LEFT_DOWN, 3}};
    for (const auto& c : cases) {
        Open({{u"m", kTwoTaps}});
        RightClickLine(4);
        Choose(c.command);
        ASSERT_EQ(g_UserMacros[0].nEventCount, 5);
        EXPECT_EQ(Events(0)[c.newEvent], (std::pair<int, int>{MACRO_MOUSE_LEFT, DOWN}));
        EXPECT_EQ(g_UserMacros[0].Delay(c.newEvent), DEFAULT_EVENT_DELAY);
        EXPECT_EQ(g_pEventList->currentRow(), 6) << "the list follows the event it was on";
        EXPECT_EQ(g_pEventList->count(), 9);
        LeaveAdvancedPage();
    }
}

TEST_F(EventMenu, AddBackwardIntoAnEmptyMacro_GivesItsFirstEvent)
{
    Open({{u"empty", {}}});
    // There is no row to measure here, so the click uses a fixed point and not RightClickLine.
    RightClickAt(QPoint(5, 5));
    EXPECT_TRUE(MenuShown()) << "an empty list opens the menu anywhere inside";
    Choose(ADD_AFTER_MID_UP);
    ASSERT_EQ(Events(0), (std::vector<std::pair<int, int>>{{MACRO_MOUSE_MIDDLE, UP}}));
    EXPECT_EQ(g_UserMacros[0].Delay(0), DEFAULT_EVENT_DELAY);
    // The delay is stored although the only event, being the last, shows no line for it.
    EXPECT_EQ(Lines(g_pEventList), std::vector<std::string>{"[↑]M-KEY"});
}

TEST_F(EventMenu, ModifyDelay_OnlyOnADelayLine_StoresTheTypedNumberModulo65536)
{
    // Delays are kept in 16 bits, so 70000 becomes 70000 - 65536 = 4464. Text that is not a number
    // is stored as 0.
    const struct {
        const char* typed;
        Qt::Key end;
        uint16_t stored;
        const char* line;
    } cases[] = {
        {"500", Qt::Key_Return, 500, "    500ms"},
        {"70000", Qt::Key_Return, 4464, "    4464ms"},
        {"abc", Qt::Key_Return, 0, "    0ms"},
        {"999", Qt::Key_Escape, 20, "    20ms"}, // Escape keeps the delay it had
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Open({{u"m", kTwoTaps}});
        RightClickLine(2);
        Choose(MODIFY_DELAY);
        EXPECT_FALSE(g_pEventList->IsEditing()) << "an event line has no delay to edit";

        RightClickLine(3);
        Choose(MODIFY_DELAY);
        EditAndEnd(c.typed, c.end);
        EXPECT_EQ(g_UserMacros[0].Delay(1), c.stored);
        EXPECT_EQ(Lines(g_pEventList)[3], c.line);
        LeaveAdvancedPage();
    }
}

TEST_F(EventMenu, DelayEditedAfterAnInsert_GoesIntoTheEventOfTheEditedLine)
{
    Open({{u"m", kTwoTaps}});
    RightClickLine(3);
    Choose(ADD_BEFORE_LEFT_DOWN);
    // A down 10, left down 30, A up 20, B down 30, B up: line 5 (selected, where the
    // remembered line moved) is A up's delay, line 3 the new event's.
    ASSERT_EQ(g_pEventList->currentRow(), 5);
    ASSERT_EQ(Lines(g_pEventList)[5], "    20ms");
    QTest::keyClick(g_pEventList, Qt::Key_A, Qt::ControlModifier);
    EditAndEnd("777", Qt::Key_Return);
    EXPECT_EQ(g_UserMacros[0].Delay(2), 777);
    EXPECT_EQ(g_UserMacros[0].Delay(1), DEFAULT_EVENT_DELAY) << "the line the menu chose keeps its delay";
    EXPECT_EQ(Lines(g_pEventList)[5], "    777ms");
    EXPECT_EQ(Lines(g_pEventList)[3], "    30ms");

    // An event line has no delay: its edit changes nothing and the list shows the macro.
    g_pEventList->setCurrentRow(4);
    QTest::keyClick(g_pEventList, Qt::Key_A, Qt::ControlModifier);
    EditAndEnd("5", Qt::Key_Return);
    EXPECT_EQ(Lines(g_pEventList)[4], "[↑]A");
    EXPECT_EQ(g_UserMacros[0].Delay(2), 777);
    EXPECT_EQ(g_UserMacros[0].Delay(1), DEFAULT_EVENT_DELAY);
}

TEST_F(EventMenu, Delete_RemovesTheEventOfTheLine_EitherLanguagesCommand)
{
    Open({{u"m", kTwoTaps}});
    RightClickLine(3); // the delay after event 1 belongs to event 1
    // The English menu is loaded, yet the Chinese menu's number works as well.
    Choose(DELETE_EVENT_CN);
    EXPECT_EQ(Events(0), (std::vector<std::pair<int, int>>{{4, DOWN}, {5, DOWN}, {5, UP}}));
    EXPECT_EQ(g_pEventList->currentRow(), 1);

    LeaveAdvancedPage();
    Open({{u"one", {{4, DOWN, 0}}}});
    RightClickLine(0);
    Choose(DELETE_EVENT);
    EXPECT_EQ(g_UserMacros[0].nEventCount, 0);
    EXPECT_EQ(g_pEventList->count(), 0);
}

TEST_F(EventMenu, FullMacro_SaysOverflowAndChangesNothing)
{
    std::vector<TestEvent> full(MACRO_INSERT_LIMIT, TestEvent{4, DOWN, 1});
    Open({{u"full", full}});
    RightClickLine(0);
    const int line = g_nEventLine;
    Choose(ADD_BEFORE_LEFT_DOWN);
    EXPECT_EQ(g_UserMacros[0].nEventCount, MACRO_INSERT_LIMIT);
    EXPECT_EQ(g_nEventLine, line);
    // Stops here if no message came, because the next line reads the first one.
    ASSERT_EQ(install.host.messages.size(), 1u);
    EXPECT_EQ(install.host.messages[0].text, "Overflow!!!");
}

TEST_F(EventMenu, CommandsDoNothingWhileRecordingOrWithoutAMacro)
{
    Open({{u"m", kTwoTaps}});
    RightClickLine(0);
    g_bRecording = true;
    for (int command : {ADD_BEFORE_LEFT_DOWN, ADD_AFTER_LEFT_DOWN, DELETE_EVENT})
        window.OnCommand(command);
    // The flag is global; left set, it would hide whether the second half is refused for want of a
    // macro.
    g_bRecording = false;
    EXPECT_EQ(g_UserMacros[0].nEventCount, 4);

    LeaveAdvancedPage();
    Open({});
    RightClickAt(QPoint(5, 5));
    EXPECT_EQ(g_nMenuMacro, -1);
    for (int command : {ADD_BEFORE_LEFT_DOWN, ADD_AFTER_MID_UP, DELETE_EVENT, MODIFY_DELAY})
        window.OnCommand(command);
    for (const MacroSlot& slot : g_UserMacros)
        EXPECT_EQ(slot.nEventCount, 0);
}

// The Menu key and Shift+F10 delivered where the platform delivers them: to the main
// window's native window, through its filter. Keys inside the open menu go to the menu
// itself, which holds the keyboard grab on a real display.
class EventMenuKeys : public EventMenu {
protected:
    void Type(Qt::Key key, uint32_t keysym, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Press(key, keysym, modifiers);
        Release(key, keysym, modifiers);
    }
};

TEST_F(EventMenuKeys, MenuKeyOrShiftF10_OpenTheMenuBelowTheSelectedLine_FirstItemLit)
{
    const struct {
        const char* name;
        Qt::Key key;
        uint32_t keysym;
        Qt::KeyboardModifiers modifiers;
        int selected;   // before the key; -1 none
        bool opens;
        int pickedLine; // g_nMenuEventLine after it
    } cases[] = {
        {"Menu key", Qt::Key_Menu, XK_Menu, Qt::NoModifier, 4, true, 4},
        {"Shift+F10", Qt::Key_F10, XK_F10, Qt::ShiftModifier, 2, true, 2},
        {"no line selected: the first", Qt::Key_Menu, XK_Menu, Qt::NoModifier, -1, true, 0},
        {"F10 alone opens nothing", Qt::Key_F10, XK_F10, Qt::NoModifier, 4, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open({{u"m", kTwoTaps}});
        // A known value beforehand, so the case that opens nothing can show that the key left it
        // alone.
        g_nMenuEventLine = -1;
        SelectLineQuietly(*g_pEventList, c.selected);
        g_pEventList->setFocus();
        Type(c.key, c.keysym, c.modifiers);
        ASSERT_EQ(MenuShown(), c.opens);
        EXPECT_EQ(g_nMenuEventLine, c.pickedLine);
        if (c.opens) {
            QMenu& menu = *g_menuEventContext.Popup();
            EXPECT_EQ(menu.activeAction(), menu.actions().value(0));
            const QRect line = g_pEventList->visualItemRect(g_pEventList->item(c.pickedLine));
            // The menu's top left corner lies on the row's lowest pixel line, since QRect's bottom
            // is top + height - 1: a row 20 high at y 80 gives 99.
            EXPECT_EQ(menu.pos(), g_pEventList->viewport()->mapToGlobal(line.bottomLeft()));
            menu.hide();
        }
        EXPECT_TRUE(window.isVisible());
        LeaveAdvancedPage();
    }
}

TEST_F(EventMenuKeys, ArrowsAndReturn_ChooseACommandOfASubmenu)
{
    Open({{u"m", kTwoTaps}});
    SelectLineQuietly(*g_pEventList, 4);
    g_pEventList->setFocus();
    Type(Qt::Key_Menu, XK_Menu);
    ASSERT_TRUE(MenuShown());
    // Add Forward > Left Button > Down, the keys as the menus holding the grab get them.
    QMenu* at = g_menuEventContext.Popup();
    // The menu opens with its first item lit, so each Right enters that item's submenu, and the
    // next key has to go to the submenu.
    for (int level = 0; level < 2; ++level) {
        QTest::keyClick(at, Qt::Key_Right);
        ASSERT_TRUE(at->activeAction() && at->activeAction()->menu());
        at = at->activeAction()->menu();
    }
    ASSERT_TRUE(at->activeAction());
    EXPECT_EQ(at->activeAction()->text().trimmed(), "Down");
    QTest::keyClick(at, Qt::Key_Return);
    EXPECT_FALSE(MenuShown());
    ASSERT_EQ(g_UserMacros[0].nEventCount, 5);
    EXPECT_EQ(Events(0)[2], (std::pair<int, int>{MACRO_MOUSE_LEFT, DOWN})) << "inserted before the line's event";

    // Down to Delete (the fourth item), Return: the event of the line goes.
    SelectLineQuietly(*g_pEventList, 0);
    Type(Qt::Key_Menu, XK_Menu);
    // Starting from the lit first item, three steps down reach index 3.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(g_menuEventContext.Popup(), Qt::Key_Down);
    QTest::keyClick(g_menuEventContext.Popup(), Qt::Key_Return);
    EXPECT_EQ(g_UserMacros[0].nEventCount, 4);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(EventMenuKeys, AccessibleTree_ItemsInTheWindowsLanguage_SubmenusOfferShowMenu)
{
    const QString press = QAccessibleActionInterface::pressAction(),
                  menuAction = QAccessibleActionInterface::showMenuAction();
    const struct {
        bool english;
        std::vector<std::string> names;
    } languages[] = {{true, {"Add Forward", "Add Backward", "Modify Delay", "Delete"}},
                     {false, {"项前插入", "项后插入", "修改延迟", "删除"}}};
    for (const auto& language : languages) {
        SCOPED_TRACE(language.english);
        // The popup is fetched again after each load, so the tree being read belongs to the
        // language just loaded.
        LoadOwnerDrawnMenus(language.english, &window, [this](int command) { window.OnCommand(command); });
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(g_menuEventContext.Popup());
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->role(), QAccessible::PopupMenu);
        ASSERT_EQ(menu->childCount(), 4);
        for (int i = 0; i < 4; ++i) {
            QAccessibleInterface* item = menu->child(i);
            EXPECT_EQ(item->role(), QAccessible::MenuItem);
            EXPECT_EQ(item->text(QAccessible::Name).trimmed().toStdString(), language.names[std::size_t(i)]);
            // The two insert items open submenus and offer to show them; the other two are plain
            // commands and offer a press.
            const bool submenu = i < 2;
            EXPECT_TRUE(item->actionInterface()->actionNames().contains(submenu ? menuAction : press)) << i;
        }
    }
}

} // namespace
