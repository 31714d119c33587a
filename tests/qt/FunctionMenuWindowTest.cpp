// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "config/ConfigRules.h"
#include "config/FunctionCodes.h"
#include "config/ProfileConfig.h"
#include "macros/MacroEdit.h"
#include "macros/MacroSlot.h"
#include "macros/RecordingState.h"
#include "ScratchInstall.h"
#include "TestApplication.h"
#include "TestSkinImages.h"
#include "ui/look/qt/InterfaceFonts.h"
#include "ui/mainwindow/qt/CZEK_DUrudaDlg.h"
#include "ui/menus/FunctionMenu.h"
#include "ui/menus/qt/MenuDlg.h"
#include "ui/menus/qt/SubMenuDlg.h"
#include "ui/menus/qt/WarningDlg.h"
#include "ui/skin/SkinLayout.h"

namespace {

using namespace TestSkin;

// The real main window, menu, submenu and warning window on the offscreen platform,
// with the test skin (menu rows 30 px high, 100 px wide) and real mouse events.
class FunctionMenuWindowTest : public ::testing::Test {
protected:
    // The order matters: the images have to be in the scratch folder before LoadSkinLayout runs,
    // and the skin has to be loaded before the tests ask MainArea or WarningArea where to click.
    // The window itself already exists here, because it is a fixture member built before SetUp.
    void SetUp() override
    {
        WriteImages(install.Folder());
        ASSERT_TRUE(LoadSkinLayout(window));
        CreateInterfaceFonts();
        CurConfig = 1;
        SetBuiltInDefaults(); // K = 1..6: slot 0 alone holds the primary click
        window.resize(PAGE_WIDTH, PAGE_HEIGHT);
        window.move(300, 200);
        window.show();
    }
    void TearDown() override
    {
        // The menu state lives in globals that outlast the fixture, so an open menu is ended here
        // while its owner window still exists; otherwise the next test would start with it.
        DestroyMenuWindow();
        FlushDeletes();
    }

    // Qt runs deleteLater() requests only from a suitable event loop, and these tests mostly run
    // none. Sending the DeferredDelete events by hand, for every receiver, makes the deletion
    // happen at a known point.
    static void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Follows Qt's rule for mouse events: the button is the one that changed (none for a move),
    // while held is the state after the event, so a press passes LeftButton and a release passes
    // NoButton. sendEvent is synchronous, so the effects can be checked as soon as this returns.
    static void Send(QWidget& target, QEvent::Type type, QPoint local, Qt::MouseButtons held)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(local), QPointF(target.mapToGlobal(local)), button, held, Qt::NoModifier);
        QApplication::sendEvent(&target, &event);
    }
    // The leading move gives the target a pointer position before the press, as a real mouse
    // would. A press on a slot that raises the warning does not return from here until that modal
    // window has ended.
    static void Click(QWidget& target, QPoint p)
    {
        Send(target, QEvent::MouseMove, p, Qt::NoButton);
        Send(target, QEvent::MouseButtonPress, p, Qt::LeftButton);
        Send(target, QEvent::MouseMove, p, Qt::LeftButton);
        Send(target, QEvent::MouseButtonRelease, p, Qt::NoButton);
    }
    static QPoint Centre(const SkinArea& a) { return {a.x + a.width / 2, a.y + a.height / 2}; }
    // Rows count from 1, as the hover globals do. With 30 px rows, row 3 gives y = 2 * 30 + 15 =
    // 75, and x is 50. The submenus have the same row size, so this also finds their items.
    static QPoint RowCentre(int row) { return {MENU_WIDTH / 2, (row - 1) * MENU_ROW + MENU_ROW / 2}; }

    // Slots count from 0 and match the index in g_Config.K: PressSlot(1) works on K[1].
    void PressSlot(int slot) { Click(window, Centre(MainArea(MAIN_SLOT_FIRST + slot, false))); }

    // Runs answer on the warning window once it is up (it is modal: the press waits).
    static void WhenWarningShows(std::function<void(WarningDlg&)> answer)
    {
        // Has to be called before the press that raises the warning: the zero timer fires only
        // once an event loop runs, which here is the warning's own modal loop. The answer must end
        // the dialog, or the press never returns. The ASSERT leaves only this lambda, not the
        // test.
        QTimer::singleShot(0, [answer] {
            auto* warning = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(warning, nullptr) << "no warning window";
            answer(static_cast<WarningDlg&>(*warning));
        });
    }

    static QImage Grab(QWidget& w) { return w.grab().toImage(); }

    // Members are built in the order they are declared, so this one creates the QApplication
    // before the window below; Qt allows no QWidget without it. Keep it first.
    struct ApplicationFirst {
        ApplicationFirst() { EnsureApplication(); }
    } application;
    // Declared before the window, so the scratch installation is there when the window is built
    // and outlives it on the way down.
    ScratchInstall install;
    CZEK_DUrudaDlg window;
};

TEST_F(FunctionMenuWindowTest, SlotPress_OpensTheMenuBelowTheArea_ARowReleaseAssignsAndCloses)
{
    PressSlot(1);
    ASSERT_TRUE(g_bMenuOpen);
    ASSERT_TRUE(g_pMenuDlg);
    CMenuDlg& menu = *g_pMenuDlg;
    const SkinArea slot = MainArea(MAIN_SLOT_FIRST + 1, false);
    EXPECT_EQ(menu.pos(), window.mapToGlobal(QPoint(slot.x, slot.y + slot.height)));
    EXPECT_TRUE(menu.isVisible());
    // Ten rows of 30 px plus one closing pixel line: the mask spans 100 x 301.
    EXPECT_EQ(menu.mask().boundingRect(), QRect(0, 0, MENU_WIDTH, 10 * MENU_ROW + 1));
    EXPECT_EQ(menu.windowTitle(), "MainMenuDlg");

    Send(menu, QEvent::MouseMove, RowCentre(3), Qt::NoButton);
    EXPECT_EQ(g_nMenuHoverRow, 3);
    // The probes lie 2 px inside a row's top left corner, away from its middle: (2, 62) is in row
    // 3, which is lit, and (2, 92) in row 4, which is not.
    const QImage lit = Grab(menu);
    EXPECT_TRUE(Near(lit.pixel(2, 2 * MENU_ROW + 2), OVER)) << "the row under the pointer from the over image";
    EXPECT_TRUE(Near(lit.pixel(2, 3 * MENU_ROW + 2), MENU_NORMAL));

    Click(menu, RowCentre(3));
    EXPECT_EQ(g_Config.K[1], FUNC_BUTTON3);
    // The flag and the pointer are cleared by the release itself, before any deferred delete has
    // been run.
    EXPECT_FALSE(g_bMenuOpen);
    EXPECT_FALSE(g_pMenuDlg);
    FlushDeletes();
}

TEST_F(FunctionMenuWindowTest, ASkinImageReplacedOnDisk_ShowsAtTheNextPaint)
{
    PressSlot(1);
    ASSERT_TRUE(g_pMenuDlg);
    Send(*g_pMenuDlg, QEvent::MouseMove, RowCentre(2), Qt::NoButton);
    EXPECT_TRUE(Near(Grab(*g_pMenuDlg).pixel(2, MENU_ROW + 2), OVER));

    // The grab above has already painted from the old file, so blue in row 3 shows that the
    // picture is read again while the same menu stays open.
    WriteFlat(install.Folder() / "skins", "menu_over.jpg", MENU_WIDTH, 10 * MENU_ROW + 1, COLOR_BLUE);
    Send(*g_pMenuDlg, QEvent::MouseMove, RowCentre(3), Qt::NoButton);
    EXPECT_TRUE(Near(Grab(*g_pMenuDlg).pixel(2, 2 * MENU_ROW + 2), COLOR_BLUE));
}

TEST_F(FunctionMenuWindowTest, LastPrimaryClick_WarningCancelOpensNoMenu_OkOpensIt)
{
    // Slot 0 holds the only primary click, so a press on it has to pass the warning first. The
    // answer is queued before each press because the press blocks until the warning is ended.
    WhenWarningShows([](WarningDlg& warning) {
        EXPECT_EQ(warning.pos(), QPoint(g_ptMenuPos.x, g_ptMenuPos.y));
        Click(warning, Centre(WarningArea(WARNING_CANCEL, false)));
    });
    PressSlot(0);
    EXPECT_FALSE(g_bMenuOpen);
    EXPECT_EQ(g_nWarningHover, WARNING_RESULT_CANCEL);

    WhenWarningShows([](WarningDlg& warning) { Click(warning, Centre(WarningArea(WARNING_OK, false))); });
    PressSlot(0);
    ASSERT_TRUE(g_bMenuOpen);

    // Row 3 for the last primary click: slot 1 takes the primary click over.
    Click(*g_pMenuDlg, RowCentre(3));
    // A primary click must remain somewhere. Slot 0 goes from button 1 to button 3, and slot 1
    // gives up button 2 for button 1; slot 2 keeps its own button 3, so duplicates of other
    // functions are allowed.
    EXPECT_EQ(g_Config.K[0], FUNC_BUTTON3);
    EXPECT_EQ(g_Config.K[1], FUNC_BUTTON1);
}

TEST_F(FunctionMenuWindowTest, Warning_KeysAndReleasesDecide)
{
    // No case picks a menu row, so slot 0 keeps the only primary click and each press raises the
    // warning again. Whether the menu opens afterwards tells if the answer counted as OK or as
    // Cancel.
    const struct {
        const char* name;
        std::function<void(WarningDlg&)> answer;
        bool menuOpens;
    } cases[] = {
        {"Escape", [](WarningDlg& w) { QKeyEvent k(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier); QApplication::sendEvent(&w, &k); }, false},
        {"Enter", [](WarningDlg& w) { QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier); QApplication::sendEvent(&w, &k); }, true},
        {"pressed on OK, released on Cancel", [](WarningDlg& w) {
             // The place of the release decides, not that of the press: this one starts on OK and
             // still cancels.
             Send(w, QEvent::MouseMove, Centre(WarningArea(WARNING_OK, false)), Qt::NoButton);
             Send(w, QEvent::MouseButtonPress, Centre(WarningArea(WARNING_OK, false)), Qt::LeftButton);
             Send(w, QEvent::MouseMove, Centre(WarningArea(WARNING_CANCEL, false)), Qt::LeftButton);
             Send(w, QEvent::MouseButtonRelease, Centre(WarningArea(WARNING_CANCEL, false)), Qt::NoButton);
         }, false},
        {"released on the message, then Enter", [](WarningDlg& w) {
             Click(w, Centre(WarningArea(WARNING_MESSAGE, false)));
             EXPECT_TRUE(w.isVisible()) << "a release off both buttons keeps the window";
             QKeyEvent k(QEvent::KeyPress, Qt::Key_Enter, Qt::NoModifier);
             QApplication::sendEvent(&w, &k);
         }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An accepted case leaves its menu open; without this, g_bMenuOpen could still be true
        // from the case before.
        DestroyMenuWindow();
        WhenWarningShows(c.answer);
        PressSlot(0);
        EXPECT_EQ(g_bMenuOpen, c.menuOpens);
    }
}

TEST_F(FunctionMenuWindowTest, Warning_HoverOutlivesTheWindow_CaptionsInRed)
{
    QImage first, second;
    // Capturing the images by reference works because PressSlot returns only after the answer has
    // run and the dialog has ended, while both are still in scope.
    WhenWarningShows([&](WarningDlg& w) {
        Send(w, QEvent::MouseMove, Centre(WarningArea(WARNING_OK, false)), Qt::NoButton);
        first = Grab(w);
        QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&w, &k);
    });
    PressSlot(0);
    DestroyMenuWindow();
    WhenWarningShows([&](WarningDlg& w) {
        second = Grab(w); // no move yet: OK is still lit
        // Ends the dialog directly instead of clicking Cancel, so no mouse move changes the
        // highlight that was just grabbed.
        w.done(WARNING_RESULT_CANCEL);
    });
    PressSlot(0);

    const SkinArea ok = WarningArea(WARNING_OK, false), cancel = WarningArea(WARNING_CANCEL, false);
    for (const QImage* image : {&first, &second}) {
        ASSERT_FALSE(image->isNull());
        EXPECT_TRUE(Near(image->pixel(ok.x + 1, ok.y + 1), OVER));
        EXPECT_TRUE(Near(image->pixel(cancel.x + 1, cancel.y + 1), WARNING_NORMAL));
    }
    // One pixel with red above 200 and green below 80 is enough, so the check does not depend on
    // the font's exact shapes or on smoothed glyph edges.
    bool red = false;
    const SkinArea message = WarningArea(WARNING_MESSAGE, false);
    for (int y = message.y; y < message.y + message.height; ++y)
        for (int x = message.x; x < message.x + message.width; ++x)
            red = red || (qRed(first.pixel(x, y)) > 200 && qGreen(first.pixel(x, y)) < 80);
    EXPECT_TRUE(red) << "the message caption is drawn in red";
}

TEST_F(FunctionMenuWindowTest, SubmenuItems_AssignTheirCodes_AndBothWindowsClose)
{
    // Row 9 lists the user macros, so it needs at least one for its item 1 to exist.
    g_nMacroCount = 1;
    SetMacroName(0, u"Reload");
    // The expected codes are plain numbers, not constants, so a shift in the numbering of any of
    // the four submenus fails here. Row 9's item 1, for example, must store 41, the code of the
    // first user macro.
    const struct {
        int row;
        int item;
        int32_t code;
    } cases[] = {{7, 4, 14}, {8, 10, 30}, {10, 8, 38}, {9, 1, 41}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        PressSlot(2);
        ASSERT_TRUE(g_pMenuDlg);
        Send(*g_pMenuDlg, QEvent::MouseMove, RowCentre(c.row), Qt::NoButton);
        ASSERT_TRUE(g_bSubMenuOpen);
        ASSERT_TRUE(g_pSubMenuDlg);
        CSubMenuDlg& submenu = *g_pSubMenuDlg;
        EXPECT_TRUE(submenu.isVisible());
        EXPECT_EQ(submenu.pos().x(), g_pMenuDlg->pos().x() + MENU_WIDTH);
        // SubmenuOffset gives the distance from the menu's top edge, and it can be negative: a
        // long submenu starts above the menu.
        EXPECT_EQ(submenu.pos().y(), g_pMenuDlg->pos().y() + SubmenuOffset(c.row, MENU_ROW));

        Click(submenu, RowCentre(c.item));

        // The click on the submenu assigns the code and only requests the closing; the main window
        // carries it out when it paints. All of that has happened by the time Click returns, so
        // flags and pointers are checked without running an event loop.
        EXPECT_EQ(g_Config.K[2], c.code);
        EXPECT_FALSE(g_bCloseMenuRequest) << "the main window's paint took the request";
        EXPECT_FALSE(g_bMenuOpen);
        EXPECT_FALSE(g_bSubMenuOpen);
        EXPECT_FALSE(g_pMenuDlg);
        EXPECT_FALSE(g_pSubMenuDlg);
        FlushDeletes();
    }
}

TEST_F(FunctionMenuWindowTest, SubmenuEdges_NothingAssignedOffTheItems)
{
    PressSlot(2);
    CMenuDlg& menu = *g_pMenuDlg;

    // A release over row 8 keeps the menu and its consumer-key submenu.
    Click(menu, RowCentre(8));
    EXPECT_EQ(g_Config.K[2], FUNC_BUTTON3);
    ASSERT_TRUE(g_bMenuOpen);
    ASSERT_TRUE(g_pSubMenuDlg);
    EXPECT_TRUE(g_pSubMenuDlg->isVisible());
    EXPECT_EQ(g_pSubMenuDlg->mask().boundingRect(), QRect(0, 0, MENU_WIDTH, 10 * MENU_ROW + 1));

    // The last pixel line lies below the last item.
    Click(*g_pSubMenuDlg, QPoint(5, 10 * MENU_ROW));
    EXPECT_EQ(g_Config.K[2], FUNC_BUTTON3);
    EXPECT_TRUE(g_bSubMenuOpen);

    // Twelve macros: the macro submenu starts three rows above the menu.
    g_nMacroCount = MAX_USER_MACROS;
    Send(menu, QEvent::MouseMove, RowCentre(9), Qt::NoButton);
    ASSERT_TRUE(g_pSubMenuDlg);
    // Twelve items are 360 px high. Starting 90 px above the menu, they end at 270, which is
    // exactly the lower edge of row 9 (9 * 30).
    EXPECT_EQ(g_pSubMenuDlg->pos().y(), menu.pos().y() - 3 * MENU_ROW);

    // No macros: a macro submenu exists but shows nothing.
    g_nMacroCount = 0;
    // Leaves row 9 first, so that coming back is a change of row and the submenu is built again
    // from the new macro count.
    Send(menu, QEvent::MouseMove, RowCentre(1), Qt::NoButton);
    Send(menu, QEvent::MouseMove, RowCentre(9), Qt::NoButton);
    // Open and visible are separate states: with no items the flag and the object are there, yet
    // nothing is shown.
    EXPECT_TRUE(g_bSubMenuOpen);
    ASSERT_TRUE(g_pSubMenuDlg);
    EXPECT_FALSE(g_pSubMenuDlg->isVisible());

    // Moving off the rows closes the submenu.
    Send(menu, QEvent::MouseMove, QPoint(5, 10 * MENU_ROW), Qt::NoButton);
    EXPECT_FALSE(g_bSubMenuOpen);
    EXPECT_TRUE(g_bMenuOpen);
}

TEST_F(FunctionMenuWindowTest, MenuLifecycle_OneMenuAtATime_EveryPathClearsItsFlag)
{
    PressSlot(1);
    // A QPointer turns null only when its object is deleted, so this tells a deleted menu from one
    // that is merely hidden or no longer in g_pMenuDlg.
    QPointer<CMenuDlg> first = g_pMenuDlg;
    PressSlot(3); // the press closes the first menu before opening the second
    FlushDeletes();
    EXPECT_FALSE(first);
    ASSERT_TRUE(g_pMenuDlg);
    EXPECT_EQ(g_nMenuSlot, 3);

    // Any press on the main page closes it.
    Click(window, QPoint(5, PAGE_HEIGHT - 15));
    EXPECT_FALSE(g_bMenuOpen);

    // The owner's end takes the menu and its submenu with it.
    {
        // The inner scope destroys this second window while its menu and submenu are open. Its end
        // has to clear all four globals, or later code would act on windows that are gone.
        CZEK_DUrudaDlg owner;
        owner.move(300, 200);
        owner.show();
        // OpenMenuWindow is called directly here, without a slot press, so the slot has to be set
        // by hand. The second argument is the height of the slot's area, below which the menu is
        // placed.
        g_nMenuSlot = 1;
        OpenMenuWindow(&owner, MainArea(MAIN_SLOT_FIRST + 1, false).height);
        Send(*g_pMenuDlg, QEvent::MouseMove, RowCentre(7), Qt::NoButton);
        ASSERT_TRUE(g_bSubMenuOpen);
    }
    EXPECT_FALSE(g_bMenuOpen);
    EXPECT_FALSE(g_bSubMenuOpen);
    EXPECT_FALSE(g_pMenuDlg);
    EXPECT_FALSE(g_pSubMenuDlg);
}

TEST_F(FunctionMenuWindowTest, MissingMenuMask_NoMenu_MissingPicturesStillShowTexts)
{
    std::filesystem::remove(install.Folder() / "skins" / "menu_normal.jpg");
    std::filesystem::remove(install.Folder() / "skins" / "menu_over.jpg");
    PressSlot(1);
    ASSERT_TRUE(g_pMenuDlg);
    const QImage picture = Grab(*g_pMenuDlg);
    // Without the pictures the background is black, so any pixel brighter than mid grey within the
    // first 30 lines must belong to row 1's text.
    bool text = false;
    for (int y = 0; y < MENU_ROW; ++y)
        for (int x = 0; x < MENU_WIDTH; ++x)
            text = text || qGray(picture.pixel(x, y)) > 128;
    EXPECT_TRUE(text) << "row 1's text on black";
    DestroyMenuWindow();

    // The mask gives the menu its shape. Without it the press must leave neither the flag nor a
    // window behind, unlike the missing pictures above.
    std::filesystem::remove(install.Folder() / "skins" / "menu_mask.jpg");
    PressSlot(1);
    EXPECT_FALSE(g_bMenuOpen);
    EXPECT_FALSE(g_pMenuDlg);
}

// Keys as the platform delivers them: to the main window's native window, which has the
// focus while the menu is open.
TEST_F(FunctionMenuWindowTest, Keys_LightChooseAndCloseAsTheMouseWould)
{
    g_nMacroCount = 1;
    SetMacroName(0, u"Reload");
    using Keys = std::vector<Qt::Key>;
    const Qt::Key D = Qt::Key_Down, U = Qt::Key_Up, R = Qt::Key_Right, L = Qt::Key_Left, ESC = Qt::Key_Escape,
                  RET = Qt::Key_Return, SPACE = Qt::Key_Space;
    // Traced for {U, U, U, U, R, D, D, RET}: the first Up lights row 10, the next three go to 9, 8
    // and 7, Right opens row 7's submenu with item 1 lit, two Downs reach item 3, and Return
    // stores FUNC_DEVFN7 + 2. The lit values are compared only while the window concerned is open.
    const struct {
        const char* name;
        Keys keys;
        bool menuOpen;
        int menuLit;      // when open
        int submenuOf;    // 0: no submenu open
        int submenuLit;   // when one is open
        int32_t slotCode; // slot 1 starts as FUNC_BUTTON2
    } cases[] = {
        {"nothing lit at first", {}, true, NO_ROW, 0, 0, FUNC_BUTTON2},
        {"Escape closes without a choice", {D, D, D, ESC}, false, 0, 0, 0, FUNC_BUTTON2},
        {"Down, Down, Return chooses row 2", {D, D, RET}, false, 0, 0, 0, FUNC_BUTTON2},
        {"Down, Return chooses row 1", {D, RET}, false, 0, 0, 0, FUNC_BUTTON1},
        {"Space chooses like Return", {D, D, D, D, SPACE}, false, 0, 0, 0, FUNC_BUTTON4},
        {"Up first lights the last row", {U}, true, 10, 0, 0, FUNC_BUTTON2},
        {"Down past row 10 wraps to row 1", {U, D}, true, 1, 0, 0, FUNC_BUTTON2},
        {"lighting a submenu row opens nothing", {U, U, U, U}, true, 7, 0, 0, FUNC_BUTTON2},
        {"Right opens the submenu, first item lit", {U, U, U, U, R}, true, 7, 7, 1, FUNC_BUTTON2},
        {"Return opens it too", {U, U, U, RET}, true, 8, 8, 1, FUNC_BUTTON2},
        {"arrows move in the submenu, wrapping", {U, U, U, RET, U}, true, 8, 8, 10, FUNC_BUTTON2},
        {"Return in the submenu assigns its item", {U, U, U, U, R, D, D, RET}, false, 0, 0, 0, FUNC_DEVFN7 + 2},
        {"the macro submenu by name", {U, U, R, SPACE}, false, 0, 0, 0, FUNC_USER_MACRO_FIRST},
        {"Left closes the submenu back to its row", {U, U, U, U, R, D, L}, true, 7, 0, 0, FUNC_BUTTON2},
        {"Escape closes the submenu alone", {U, U, U, U, R, ESC}, true, 7, 0, 0, FUNC_BUTTON2},
        {"then the menu's arrows again", {U, U, U, U, R, ESC, D}, true, 8, 0, 0, FUNC_BUTTON2},
        {"Right on an assigning row does nothing", {D, R, L}, true, 1, 0, 0, FUNC_BUTTON2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases change slot 1, so each starts from the defaults; otherwise "no choice made"
        // could not be told by finding FUNC_BUTTON2.
        SetBuiltInDefaults();
        PressSlot(1);
        ASSERT_TRUE(g_pMenuDlg);
        for (Qt::Key key : c.keys)
            QTest::keyClick(window.windowHandle(), key);
        EXPECT_EQ(g_Config.K[1], c.slotCode);
        EXPECT_EQ(g_bMenuOpen, c.menuOpen);
        EXPECT_EQ(bool(g_pMenuDlg), c.menuOpen);
        // EXPECT does not stop the test, so the pointer is tested again before use in case the
        // menu closed unexpectedly.
        if (c.menuOpen && g_pMenuDlg) {
            EXPECT_EQ(g_pMenuDlg->HoveredRow(), c.menuLit);
        }
        EXPECT_EQ(g_bSubMenuOpen, c.submenuOf != 0);
        if (c.submenuOf != 0 && g_pSubMenuDlg) {
            EXPECT_EQ(g_pSubMenuDlg->MenuRow(), c.submenuOf);
            EXPECT_EQ(g_pSubMenuDlg->HoveredRow(), c.submenuLit);
            EXPECT_TRUE(g_pSubMenuDlg->isVisible());
        }
        // Cases that end with an open menu would otherwise pass their lit row or submenu on to the
        // next one, which counts on nothing being lit.
        DestroyMenuWindow();
        FlushDeletes();
    }
}

TEST_F(FunctionMenuWindowTest, KeyLitRow_ShowsInTheMenusHighlight)
{
    PressSlot(1);
    ASSERT_TRUE(g_pMenuDlg);
    QTest::keyClick(window.windowHandle(), Qt::Key_Down);
    QTest::keyClick(window.windowHandle(), Qt::Key_Down);
    const QImage lit = Grab(*g_pMenuDlg);
    // Two Downs from an unlit menu light row 2, whose probe is at y = 32; row 1, passed on the
    // way, must be back to normal at y = 2.
    EXPECT_TRUE(Near(lit.pixel(2, MENU_ROW + 2), OVER)) << "the focused row from the over image";
    EXPECT_TRUE(Near(lit.pixel(2, 2), MENU_NORMAL));
}

TEST_F(FunctionMenuWindowTest, Keys_WithoutAMenu_OrWhileRecording_StayWithTheWindow)
{
    // Escape with no menu open is the main window's (its filter takes it).
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());

    PressSlot(1);
    ASSERT_TRUE(g_pMenuDlg);
    g_bRecording = true; // every key is the recording's: the menu sees none
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    // Reset before the checks: the flag is global and would make later tests' menus ignore their
    // keys.
    g_bRecording = false;
    EXPECT_TRUE(g_bMenuOpen);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(FunctionMenuWindowTest, AccessibleTree_RowsAreMenuItemsInTheWindowsLanguage)
{
    g_nMacroCount = 0; // the macro row has nothing to offer
    const QString press = QAccessibleActionInterface::pressAction(),
                  menuAction = QAccessibleActionInterface::showMenuAction(),
                  focus = QAccessibleActionInterface::setFocusAction();
    // Row 2 is the checked one because slot 1 holds FUNC_BUTTON2. Rows with a submenu offer the
    // menu action as well as press. Row 9 keeps its popup mark with no macros, but is disabled and
    // offers no action at all.
    const struct {
        int row;
        bool checked, hasPopup, disabled;
        QStringList actions;
    } rows[] = {
        {1, false, false, false, {press, focus}},  {2, true, false, false, {press, focus}},
        {6, false, false, false, {press, focus}},  {7, false, true, false, {press, menuAction, focus}},
        {9, false, true, true, {}},                {10, false, true, false, {press, menuAction, focus}},
    };
    for (bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        VER_SEL = english ? 1 : 0;
        // The layout is loaded again after the language switch and before the menu opens, so the
        // window and its menu are both in the language under test.
        ASSERT_TRUE(LoadSkinLayout(window));
        PressSlot(1); // slot 1 holds FUNC_BUTTON2
        ASSERT_TRUE(g_pMenuDlg);
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(g_pMenuDlg.data());
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->role(), QAccessible::PopupMenu);
        // Slots count from 0 in the code but from 1 for the user, so slot 1 is announced as button
        // 2.
        EXPECT_EQ(menu->text(QAccessible::Name), english ? "Functions for button 2" : "按键2的功能");
        ASSERT_EQ(menu->childCount(), FUNCTION_MENU_ROWS);
        for (const auto& r : rows) {
            SCOPED_TRACE(r.row);
            QAccessibleInterface* item = menu->child(r.row - 1);
            ASSERT_TRUE(item);
            EXPECT_EQ(item->role(), QAccessible::MenuItem);
            EXPECT_EQ(item->text(QAccessible::Name).toStdString(), FunctionName(r.row, english));
            EXPECT_EQ(item->state().checked, r.checked);
            EXPECT_EQ(item->state().hasPopup, r.hasPopup);
            EXPECT_EQ(item->state().disabled, r.disabled);
            EXPECT_EQ(item->actionInterface()->actionNames(), r.actions);
        }

        // The submenu a screen reader opens, named as its row, first item focused.
        menu->child(7)->actionInterface()->doAction(menuAction);
        ASSERT_TRUE(g_pSubMenuDlg);
        QAccessibleInterface* submenu = QAccessible::queryAccessibleInterface(g_pSubMenuDlg.data());
        EXPECT_EQ(submenu->role(), QAccessible::PopupMenu);
        EXPECT_EQ(submenu->text(QAccessible::Name).toStdString(), FunctionName(MENU_ROW_CONSUMER_KEYS, english));
        ASSERT_EQ(submenu->childCount(), SubmenuItemCount(MENU_ROW_CONSUMER_KEYS));
        EXPECT_EQ(g_pSubMenuDlg->FocusedArea(), 1);
        const int32_t third = SubmenuItemCode(MENU_ROW_CONSUMER_KEYS, 3);
        EXPECT_EQ(submenu->child(2)->text(QAccessible::Name).toStdString(), FunctionName(third, english));

        // Pressing an item does what a click does.
        submenu->child(2)->actionInterface()->doAction(press);
        EXPECT_EQ(g_Config.K[1], third);
        EXPECT_FALSE(g_bMenuOpen);
        FlushDeletes();
        PressSlot(1);
        ASSERT_TRUE(g_pMenuDlg);
        QAccessible::queryAccessibleInterface(g_pMenuDlg.data())->child(3)->actionInterface()->doAction(press);
        EXPECT_EQ(g_Config.K[1], FUNC_BUTTON4);
        FlushDeletes();
        // Puts button 2 back into slot 1, which the second language's pass expects as the checked
        // row.
        SetBuiltInDefaults();
    }
}

TEST_F(FunctionMenuWindowTest, DoubleClickOnTheMainWindow_CountsAsOneClick)
{
    g_Config.WHEEL_STATUS = 1;
    const QPoint wheel0 = Centre(MainArea(MAIN_WHEEL_STATUS_FIRST, false));
    Click(window, wheel0);
    // Set again after the plain click, so the check at the end sees only what the double click
    // did.
    g_Config.WHEEL_STATUS = 1;
    // Qt delivers the second press of a double click as MouseButtonDblClick in place of
    // MouseButtonPress, so this event follows the complete first click above.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(wheel0), QPointF(window.mapToGlobal(wheel0)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &dbl);
    EXPECT_EQ(g_Config.WHEEL_STATUS, 1) << "the second press of a double click does nothing";
}

} // namespace
