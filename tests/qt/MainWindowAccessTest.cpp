// SPDX-License-Identifier: GPL-2.0-or-later
// The main window and the warning window for screen readers and the keyboard: the
// accessible tree of each page (role, name in both languages, state, actions) and what
// each key does, on the real window with the test skin.
#include "MacroPageFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QTimer>

#include "config/ConfigRules.h"
#include "config/FunctionCodes.h"
#include "ui/access/AreaFocus.h"
#include "ui/access/qt/FocusMark.h"
#include "ui/access/qt/SkinnedWindowAccessible.h"
#include "ui/mainwindow/AreaClick.h"
#include "ui/menus/FunctionMenu.h"
#include "ui/menus/qt/MenuDlg.h"
#include "ui/menus/qt/WarningDlg.h"
#include "ui/MouseMessages.h"
#include "ui/skin/ColorAreas.h"

namespace {

// Checks that the painted areas of the window can be read and worked without a mouse, through Qt's
// accessibility interfaces and through key events. Tests look an area up by its id, read its role,
// name, value or state, or act on it, and then compare the global settings, the current page or
// the number of reports sent to the mouse. The fixture starts from the built-in defaults with
// profile 1. Settings, page and menu state are globals shared with the window, so a test sets them
// first and reads them back after each action.
class MainWindowAccess : public MacroPageFixture {
protected:
    void SetUp() override
    {
        MacroPageFixture::SetUp();
        SetBuiltInDefaults();
        CurConfig = 1;
        window.update();
    }
    // Closes a function menu that a test left open, so that it does not outlive the test. It also
    // runs when no menu is open.
    void TearDown() override { DestroyMenuWindow(); }

    // The keyboard's focus on the window itself, as after a click on it.
    void FocusWindow()
    {
        window.activateWindow();
        window.setFocus(Qt::OtherFocusReason);
        // Activation may arrive later through the event loop, so events are run until the window
        // really has the focus.
        ASSERT_TRUE(SpinUntil([&] { return window.hasFocus(); }));
    }
    // The keysym is 0 here, which is enough for moving about and acting. The recording test sends
    // real keysyms through Press() and Release() instead.
    void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Key(QEvent::KeyPress, key, 0, modifiers);
        Key(QEvent::KeyRelease, key, 0, modifiers);
    }
    // Gives null for an id that is no accessible object on the shown page; tests rely on that to
    // prove an area is absent.
    QAccessibleInterface* Area(int id) { return SkinnedAreaInterface(window, id); }
    QString Name(int id)
    {
        QAccessibleInterface* area = Area(id);
        return area ? area->text(QAccessible::Name) : QStringLiteral("<none>");
    }
    // Goes through the language area itself, as a user would, and then confirms the switch: 1 is
    // English, 0 Chinese.
    void SwitchLanguage(bool english)
    {
        window.ActivateArea(english ? MAIN_ENGLISH : MAIN_CHINESE);
        ASSERT_EQ(VER_SEL, english ? 1 : 0);
    }
};

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// One expected area. A null english text means that the table checks the role alone; chinese may
// be null where a test runs in English only.
struct TreeCase {
    int id;
    QAccessible::Role role;
    const char* english;
    const char* chinese;
};

} // namespace

TEST_F(MainWindowAccess, MainPageTree_RolesAndNamesInBothLanguages)
{
    // A slot's name joins its caption with the function assigned to it, so the expected text is
    // built from the default function of slot 0 in each language.
    const std::string slot1 = TestSkin::FunctionName(DefaultButtonFunctions[0], true);
    const std::string slot1Cn = TestSkin::FunctionName(DefaultButtonFunctions[0], false);
    const TreeCase cases[] = {
        {MAIN_TAB_MAIN, QAccessible::PageTab, "M9", "中M9"},
        {MAIN_TAB_COLOR, QAccessible::PageTab, "M11", "中M11"},
        {MAIN_PROFILE_FIRST + 1, QAccessible::RadioButton, "M5", "中M5"},
        {MAIN_SAVE, QAccessible::Button, "M20", "中M20"}, // named by the caption beside it
        {MAIN_MINIMISE, QAccessible::Button, "Minimise", "最小化"},
        {MAIN_CLOSE, QAccessible::Button, "Close", "关闭"},
        {MAIN_WEB_SITE, QAccessible::Button, "Web site", "官方网站"},
        {MAIN_SLOT_FIRST, QAccessible::Button, nullptr, nullptr}, // checked below
        {MAIN_DPI_SELECT_FIRST + 1, QAccessible::RadioButton, "DPI level 2", "DPI 档位 2"},
        {MAIN_DPI_ENABLE_FIRST + 2, QAccessible::CheckBox, "DPI level 3 on", "启用 DPI 档位 3"},
        {MainDpiSegment(0, 0), QAccessible::Slider, "DPI of level 1", "DPI 档位 1 的数值"},
        {MAIN_WHEEL_STATUS_LAST, QAccessible::RadioButton, "M42", "中M42"},
        {MAIN_DEFAULTS, QAccessible::Button, "M16", "中M16"},
        {MAIN_APPLY, QAccessible::Button, "M3", "中M3"},
    };
    // Both languages run on the same window, so the second pass also shows that names are not kept
    // from the first.
    for (const bool english : {true, false}) {
        SwitchLanguage(english);
        for (const TreeCase& c : cases) {
            SCOPED_TRACE(c.id);
            // Stops the test on a missing area, since the next lines use the pointer.
            ASSERT_NE(Area(c.id), nullptr);
            EXPECT_EQ(Area(c.id)->role(), c.role);
            if (c.english) {
                EXPECT_EQ(Name(c.id), QString::fromUtf8(english ? c.english : c.chinese));
            }
        }
        EXPECT_EQ(Name(MAIN_SLOT_FIRST), english ? Utf8("M31: " + slot1) : Utf8("中M31: " + slot1Cn));
        EXPECT_EQ(Name(MAIN_MOUSE_STATE), Utf8(MouseStateLine(CurrentMouseConnection(), english)));
    }
    // Decoration and the captions beside the areas are no objects of their own.
    EXPECT_EQ(Area(MAIN_SLOT_FIRST + 6), nullptr);
    // Null is the expected answer for these ids: they are painted or belong elsewhere, but a
    // screen reader must not land on them.
    EXPECT_EQ(Area(1), nullptr);
    EXPECT_EQ(Area(AdvancedAreaId(ADVANCED_RECORD)), nullptr) << "another page's area";
}

TEST_F(MainWindowAccess, MainPageStates_FollowTheSettings)
{
    // Levels count from 0 but profiles from 1: DPI_LEVEL 1 is the second level and CurConfig 2 the
    // second profile, so both light the area at FIRST + 1.
    g_Config.DPI_LEVEL = 1;
    g_Config.DPI_SET_EN[3] = 0;
    g_Config.DPI_SET[1] = 6; // 1200 DPI
    CurConfig = 2;
    QAccessibleInterface* tab = Area(MAIN_TAB_MAIN);
    EXPECT_TRUE(tab->state().selected);
    EXPECT_FALSE(Area(MAIN_TAB_ADVANCED)->state().selected);
    EXPECT_TRUE(Area(MAIN_PROFILE_FIRST + 1)->state().checked);
    EXPECT_FALSE(Area(MAIN_PROFILE_FIRST)->state().checked);
    EXPECT_TRUE(Area(MAIN_DPI_SELECT_FIRST + 1)->state().checked);
    EXPECT_EQ(Area(MAIN_DPI_SELECT_FIRST + 1)->text(QAccessible::Value), QStringLiteral("1200 DPI"));
    // The level's choice and its slider report the same value; only segment 0 of a bar is looked
    // up, standing for the whole slider.
    EXPECT_EQ(Area(MainDpiSegment(1, 0))->text(QAccessible::Value), QStringLiteral("1200 DPI"));
    EXPECT_TRUE(Area(MAIN_DPI_SELECT_FIRST + 3)->state().disabled) << "a level that is off cannot be chosen";
    EXPECT_FALSE(Area(MAIN_DPI_ENABLE_FIRST + 3)->state().checked);
    EXPECT_TRUE(Area(MAIN_SLOT_FIRST + 2)->state().hasPopup);
    EXPECT_TRUE(Area(MAIN_WHEEL_STATUS_FIRST)->state().checked);
}

TEST_F(MainWindowAccess, ActionsThroughTheTreeDoWhatAClickDoes)
{
    // The action has to be offered by name before it is run, so an area that acts without
    // announcing it fails too.
    const auto act = [&](int id, const QString& action) {
        QAccessibleActionInterface* actions = Area(id)->actionInterface();
        ASSERT_TRUE(actions->actionNames().contains(action)) << id;
        actions->doAction(action);
    };
    act(MAIN_WHEEL_STATUS_LAST, QAccessibleActionInterface::pressAction());
    EXPECT_EQ(g_Config.WHEEL_STATUS, 1);
    act(MAIN_DPI_ENABLE_FIRST + 3, QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(g_Config.DPI_SET_EN[3], 0);
    const int step = g_Config.DPI_SET[0];
    act(MainDpiSegment(0, 0), QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(g_Config.DPI_SET[0], step + 1);
    // Two steps down from step + 1 end at step - 1, which shows that both directions move by one.
    act(MainDpiSegment(0, 0), QAccessibleActionInterface::decreaseAction());
    act(MainDpiSegment(0, 0), QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(g_Config.DPI_SET[0], step - 1);
    // Changing settings sends nothing to the mouse; the 13 reports come with APPLY below.
    EXPECT_EQ(install.mouse.ReportCount(), 0u);

    act(MAIN_APPLY, QAccessibleActionInterface::pressAction());
    EXPECT_EQ(install.mouse.ReportCount(), 13u);

    act(MAIN_SLOT_FIRST + 1, QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(g_bMenuOpen);
    EXPECT_EQ(g_nMenuSlot, 1);
    // The menu is closed before the test goes on to another page.
    DestroyMenuWindow();

    act(MAIN_TAB_COLOR, QAccessibleActionInterface::pressAction());
    EXPECT_EQ(g_nCurPage, PAGE_COLOR);
    act(ColorAreaId(2), QAccessibleActionInterface::pressAction());
    EXPECT_EQ(g_Config.LED_STATUS, 2);
    // The choices exclude one another, so the new one must read as checked and the first one as
    // not.
    EXPECT_TRUE(Area(ColorAreaId(2))->state().checked);
    EXPECT_FALSE(Area(ColorAreaId(0))->state().checked);
}

TEST_F(MainWindowAccess, OtherPages_ShowTheirOwnAreasBesideTheStrip)
{
    window.ActivateArea(MAIN_TAB_ADVANCED);
    ASSERT_EQ(g_nCurPage, PAGE_ADVANCED);
    // Stored from 0 but shown from 1: a DPI_SPEED of 7 has to read as "8" below.
    g_Config.DPI_SPEED = 7;
    g_Config.MACRO_MODE2 = 1;
    const TreeCase cases[] = {
        {AdvancedAreaId(ADVANCED_RECORD), QAccessible::Button, "Record", nullptr},
        {AdvancedAreaId(ADVANCED_ADD_MACRO), QAccessible::Button, "A2", nullptr},
        {AdvancedAreaId(ADVANCED_MACRO_MODE2), QAccessible::CheckBox, "A7", nullptr},
        {AdvancedAreaId(ADVANCED_DPI_SPEED_FIRST), QAccessible::Slider, "A36", nullptr},
        {AdvancedAreaId(ADVANCED_FIRE_TIME_TRACK), QAccessible::Slider, "A38", nullptr},
        {AdvancedAreaId(ADVANCED_FIRE_TIME_PLUS), QAccessible::Button, "Longer rapid fire interval", nullptr},
        {AdvancedAreaId(ADVANCED_KEY_DOWNS), QAccessible::StaticText, nullptr, nullptr},
        {MAIN_TAB_ADVANCED, QAccessible::PageTab, "M10", nullptr},
        {MAIN_APPLY, QAccessible::Button, "M3", nullptr},
    };
    for (const TreeCase& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(Area(c.id), nullptr);
        EXPECT_EQ(Area(c.id)->role(), c.role);
        if (c.english) {
            EXPECT_EQ(Name(c.id), QString::fromUtf8(c.english));
        }
    }
    EXPECT_TRUE(Area(MAIN_TAB_ADVANCED)->state().selected);
    EXPECT_TRUE(Area(AdvancedAreaId(ADVANCED_MACRO_MODE2))->state().checked);
    EXPECT_EQ(Area(AdvancedAreaId(ADVANCED_DPI_SPEED_FIRST))->text(QAccessible::Value), QStringLiteral("8"));
    EXPECT_EQ(Area(AdvancedAreaId(ADVANCED_FIRE_TIME_TRACK))->text(QAccessible::Value),
              QStringLiteral("%1ms").arg(g_Config.FIRE_TIME));
    // The tabs and APPLY stay reachable on each page, while the button slots exist in the tree on
    // the main page alone.
    EXPECT_EQ(Area(MAIN_SLOT_FIRST), nullptr);
    EXPECT_EQ(Area(MAIN_SAVE), nullptr) << "save, import and export are the main page's";

    // The page's real controls follow the painted areas, as Qt gives them.
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(&window);
    // Children are numbered with the painted areas first, so the index equal to their count is the
    // first real control, here an edit field.
    const int areas = static_cast<int>(window.AccessibleAreas().size());
    ASSERT_GT(tree->childCount(), areas);
    EXPECT_EQ(tree->child(areas)->role(), QAccessible::EditableText);
}

TEST_F(MainWindowAccess, Keys_MoveTheFocusAndActAsClicks)
{
    FocusWindow();
    struct Step {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int focused;
    };
    // The steps build on one another: each starts from the area the previous one reached. A group
    // such as the tabs is a single Tab stop with arrows moving inside it, so reordering the rows
    // changes the expected results.
    const Step steps[] = {
        {"the first stop: the shown page's tab", Qt::Key_Tab, Qt::NoModifier, MAIN_TAB_MAIN},
        {"arrows move among the tabs", Qt::Key_Right, Qt::NoModifier, MAIN_TAB_ADVANCED},
        {"and back", Qt::Key_Left, Qt::NoModifier, MAIN_TAB_MAIN},
        {"Tab leaves the tabs", Qt::Key_Tab, Qt::NoModifier, MAIN_CHINESE},
        {"Shift+Tab comes back to the group", Qt::Key_Backtab, Qt::ShiftModifier, MAIN_TAB_MAIN},
        {"going back past the first stop wraps to APPLY", Qt::Key_Backtab, Qt::ShiftModifier, MAIN_APPLY},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Type(s.key, s.modifiers);
        EXPECT_EQ(window.FocusedArea(), s.focused);
    }
    EXPECT_EQ(g_nCurPage, PAGE_MAIN) << "moving the focus switches no page";

    // The last step left the focus on APPLY, and Return acts on whatever is focused.
    Type(Qt::Key_Return);
    EXPECT_EQ(install.mouse.ReportCount(), 13u) << "Return on APPLY applies";
    EXPECT_TRUE(window.isVisible());
    Type(Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible()) << "Escape never hides the window";

    // In a group of choices the arrow and the action are separate: Down moves to the second
    // profile with CurConfig still 1, and Space then makes it 2.
    window.FocusArea(MAIN_PROFILE_FIRST);
    Type(Qt::Key_Down);
    EXPECT_EQ(window.FocusedArea(), MAIN_PROFILE_FIRST + 1);
    EXPECT_EQ(CurConfig, 1) << "an arrow only moves the focus";
    Type(Qt::Key_Space);
    EXPECT_EQ(CurConfig, 2);

    // On a slider the arrow changes the value itself, in contrast to the profile group above.
    // Space must leave the new value alone.
    window.FocusArea(MainDpiSegment(2, 0));
    const int step = g_Config.DPI_SET[2];
    Type(Qt::Key_Right);
    EXPECT_EQ(g_Config.DPI_SET[2], step + 1) << "arrows move a slider's mark";
    Type(Qt::Key_Space);
    EXPECT_EQ(g_Config.DPI_SET[2], step + 1) << "a slider has no click of its own";
}

TEST_F(MainWindowAccess, CtrlTab_ChangesThePageBothWays)
{
    FocusWindow();
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int page;
    };
    // The pages form a ring: three steps forward from the main page return to it, and one step
    // back from there reaches the colour page.
    const Step steps[] = {
        {Qt::Key_Tab, Qt::ControlModifier, PAGE_ADVANCED},
        {Qt::Key_Tab, Qt::ControlModifier, PAGE_COLOR},
        {Qt::Key_Tab, Qt::ControlModifier, PAGE_MAIN},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, PAGE_COLOR},
    };
    for (const Step& s : steps) {
        Type(s.key, s.modifiers);
        EXPECT_EQ(g_nCurPage, s.page);
    }
    // A focused area the new page does not show hands the focus to its tab.
    window.ActivateArea(MAIN_TAB_MAIN);
    window.FocusArea(MAIN_SLOT_FIRST);
    Type(Qt::Key_Tab, Qt::ControlModifier);
    // repaint() draws at once instead of queuing the work, so the focus is read after the new page
    // has been painted.
    window.repaint();
    EXPECT_EQ(window.FocusedArea(), MAIN_TAB_ADVANCED);
}

TEST_F(MainWindowAccess, MenuKeyOnASlot_OpensItsFunctionMenuAndElsewhereTheWindowMenu)
{
    FocusWindow();
    window.FocusArea(MAIN_SLOT_FIRST + 2);
    // The event carries the Keyboard reason, so the focused area, slot 2, decides which menu opens
    // rather than the position given here.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(5, 5), window.mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(&window, &menuKey);
    EXPECT_TRUE(g_bMenuOpen);
    EXPECT_EQ(g_nMenuSlot, 2);
    DestroyMenuWindow();

    // The first menu is gone, so the focus is set up again before the second way of asking for a
    // menu is tried.
    FocusWindow();
    window.FocusArea(MAIN_SLOT_FIRST + 4);
    Type(Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(g_bMenuOpen) << "Shift+F10 is the Menu key";
    EXPECT_EQ(g_nMenuSlot, 4);
    DestroyMenuWindow();

    // Elsewhere the window's own menu comes, as before.
    FocusWindow();
    window.FocusArea(MAIN_APPLY);
    bool windowMenu = false;
    // Queued before the key, because a popup can run its own event loop and hold up the call that
    // opened it. The timer then fires inside that loop, notes the popup and closes it so the test
    // can continue.
    QTimer::singleShot(0, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            windowMenu = true;
            popup->close();
        }
    });
    Type(Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(windowMenu);
    EXPECT_FALSE(g_bMenuOpen);
}

TEST_F(MainWindowAccess, WhileRecording_KeysGoToTheRecordingNotTheAreas)
{
    SetMacros({{u"keys", {}}});
    g_nCurMacro = 0;
    window.ActivateArea(MAIN_TAB_ADVANCED);
    FocusWindow();
    window.ActivateArea(AdvancedAreaId(ADVANCED_RECORD));
    ASSERT_TRUE(g_bRecording);
    // The focus is put on APPLY on purpose: if Return or Space leaked through to the areas,
    // reports would be sent and counted below.
    window.FocusArea(MAIN_APPLY);

    for (const auto& [key, keysym] : {std::pair{Qt::Key_Tab, XK_Tab}, {Qt::Key_Return, XK_Return}, {Qt::Key_Space, XK_space}}) {
        Press(key, keysym);
        Release(key, keysym);
    }
    // Outside a recording this would change the page. The Ctrl flag comes without a Ctrl key
    // event, so it adds one press and one release of Tab and nothing more.
    Press(Qt::Key_Tab, XK_Tab, Qt::ControlModifier);
    Release(Qt::Key_Tab, XK_Tab, Qt::ControlModifier);
    EXPECT_EQ(window.FocusedArea(), MAIN_APPLY);
    EXPECT_EQ(g_nCurPage, PAGE_ADVANCED);
    EXPECT_EQ(install.mouse.ReportCount(), 0u);
    // Stopped through the area and not by a key, since keys are being recorded. Three keys and the
    // Ctrl+Tab give four pairs, hence eight events.
    window.ActivateArea(AdvancedAreaId(ADVANCED_RECORD));
    ASSERT_FALSE(g_bRecording);
    EXPECT_EQ(Events(0).size(), 8u) << "four presses and four releases recorded";
}

TEST_F(MainWindowAccess, FocusMark_ShowsRoundTheFocusedAreaOnEveryPage)
{
    FocusWindow();
    for (const auto& [page, id] : {std::pair{PAGE_MAIN, MAIN_SLOT_FIRST}, {PAGE_ADVANCED, AdvancedAreaId(ADVANCED_RECORD)},
                                   {PAGE_COLOR, ColorAreaId(1)}}) {
        SCOPED_TRACE(page);
        window.ActivateArea(page == PAGE_MAIN ? MAIN_TAB_MAIN : page == PAGE_ADVANCED ? MAIN_TAB_ADVANCED : MAIN_TAB_COLOR);
        window.FocusArea(id);
        // The rectangle is looked up after the page switch, because the list of areas follows the
        // shown page.
        const SkinRect r = FindArea(window.AccessibleAreas(), id)->rect;
        const QImage picture = window.grab().toImage();
        // Sampled halfway down the left side: the dark halo lies on the edge column itself and the
        // coloured line one pixel further in.
        EXPECT_EQ(picture.pixel(r.left + 1, (r.top + r.bottom) / 2), FOCUS_MARK_COLOUR);
        EXPECT_EQ(picture.pixel(r.left, (r.top + r.bottom) / 2), qRgb(0, 0, 0)) << "the dark halo";
        // -1 takes the focus off all areas. The same pixel must then differ, which proves that the
        // colour came from the mark and not from the skin.
        window.FocusArea(-1);
        EXPECT_NE(window.grab().toImage().pixel(r.left + 1, (r.top + r.bottom) / 2), FOCUS_MARK_COLOUR);
    }
}

TEST_F(MainWindowAccess, WarningWindow_ReadsAsAnAlertAndEscapeChoosesNothing)
{
    WarningDlg warning(&window);
    QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(&warning);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->role(), QAccessible::AlertMessage);
    EXPECT_EQ(alert->text(QAccessible::Name), QStringLiteral("W2"));
    // The order is the reading order: the text first, then the OK button W0 and the cancel button
    // W1.
    ASSERT_EQ(alert->childCount(), 3);
    EXPECT_EQ(alert->child(0)->role(), QAccessible::StaticText);
    EXPECT_EQ(alert->child(0)->text(QAccessible::Name), QStringLiteral("W2"));
    EXPECT_EQ(alert->child(1)->role(), QAccessible::Button);
    EXPECT_EQ(alert->child(1)->text(QAccessible::Name), QStringLiteral("W0"));
    EXPECT_EQ(alert->child(2)->text(QAccessible::Name), QStringLiteral("W1"));

    struct Case {
        std::vector<Qt::Key> keys;
        int result;
    };
    // Return with no Tab before it gives OK. The first Tab goes to OK and the second to cancel, so
    // the same Return then gives the other result.
    const Case cases[] = {
        {{Qt::Key_Escape}, WARNING_RESULT_CANCEL},
        {{Qt::Key_Return}, WARNING_RESULT_OK},
        {{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return}, WARNING_RESULT_CANCEL},
        {{Qt::Key_Tab, Qt::Key_Space}, WARNING_RESULT_OK},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so focus and result do not carry over from the one before.
        WarningDlg dialog(&window);
        // exec() blocks, so the keys are queued first and arrive once its loop runs. The last key
        // of each list must close the dialog, or exec() does not return. Passing the dialog as
        // context drops the call if the dialog is destroyed earlier.
        QTimer::singleShot(0, &dialog, [&] {
            for (const Qt::Key key : c.keys) {
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
                QCoreApplication::sendEvent(&dialog, &press);
            }
        });
        EXPECT_EQ(dialog.exec(), c.result);
    }
}
