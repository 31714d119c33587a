// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <functional>

#include "config/ConfigRules.h"
#include "config/ConfigStore.h"
#include "config/IniFile.h"
#include "device/ApplyConfiguration.h"
#include "device/DeviceHandles.h"
#include "RecordingMainWindow.h"
#include "ScratchInstall.h"
#include "ui/mainwindow/MainInteraction.h"
#include "ui/mainwindow/WebSiteCommand.h"
#include "ui/menus/FunctionMenu.h"
#include "ui/MouseMessages.h"
#include "ui/PageState.h"
#include "ui/skin/HitTest.h"
#include "ui/skin/MainAreas.h"
#include "ui/skin/SkinLayout.h"

namespace {

// Drives the main window's mouse handlers over a made-up layout. Points go to OnMouseMove,
// OnLButtonDown and OnLButtonUp; a move updates the hover globals and a press acts on what they
// hold, so the helpers move before they press or release. Results are read from globals such as
// g_Config and g_nCurPage, from the call log of the recording window, and from the files, reports
// and messages of the scratch install. Settings, tabs and slot menus act on the press, while
// apply, defaults, profile choice and the window commands act on the release.
struct Point {
    int x;
    int y;
};

// A plain layout: the main table as rows of 20 cells of 10 x 10 from (0, 0), the colour
// table as one row at y 100, the advanced table as rows from y 150 and its fire-time
// track 200 pixels wide at (300, 300). Nothing covers (600, 600).
class MainInteractionTest : public ::testing::Test {
protected:
    static constexpr Point kNowhere{600, 600};
    static constexpr int kTrackX = 300;
    static constexpr int kTrackWidth = 200;

    // Gives the tests a config file, a count of the reports sent to the mouse, and the addresses
    // and messages passed to the host.
    ScratchInstall install;
    // Logs what the handlers ask of the window as strings. The calls member includes the repaints;
    // Actions() leaves them out, which is why a tab press can expect no actions and still fill
    // calls.
    RecordingMainWindow window;

    void SetUp() override
    {
        // Area i sits at column i % 20 and row i / 20, so area 117 is at (170, 50) with its centre
        // at (175, 55). The drag strings expected below come from this arithmetic.
        for (int i = 0; i < MAIN_AREA_COUNT; ++i)
            window.skin.m_MainAreas[i] = {(i % 20) * 10, (i / 20) * 10, 10, 10, {}};
        for (int i = 0; i < COLOR_AREA_COUNT; ++i)
            window.skin.m_ColorAreas[i] = {i * 10, 100, 10, 10, {}};
        for (int i = 0; i < ADVANCED_AREA_COUNT; ++i)
            window.skin.m_AdvancedAreas[i] = {(i % 20) * 10, 150 + (i / 20) * 10, 10, 10, {}};
        // Replaces the grid cell of area 30 with the wide track, so it must come after the loop
        // that fills the advanced table.
        window.skin.m_AdvancedAreas[30] = {kTrackX, 300, kTrackWidth, 10, {}};
        // The profile number and the record are globals, so each test starts again from profile 1
        // with the built-in values.
        CurConfig = 1;
        SetBuiltInDefaults();
    }

    // Integer division puts the centre of a 10 x 10 cell 5 pixels in from its corner, safely
    // inside the area for the hit test.
    static Point Centre(const SkinArea& a) { return {a.x + a.width / 2, a.y + a.height / 2}; }
    void MoveTo(Point p) { OnMouseMove(p.x, p.y, window); }
    void Press(Point p)
    {
        // The press handler works on the hover left by the last move; without this move it would
        // act on the area of an earlier point.
        MoveTo(p);
        OnLButtonDown(p.x, p.y, window);
    }
    void Release(Point p)
    {
        MoveTo(p);
        OnLButtonUp(p.x, p.y, window);
    }
    void Click(Point p)
    {
        Press(p);
        Release(p);
    }
    // Sets the page number directly, so none of the page switch's own work runs, such as making
    // the macro controls. The move to an empty point drops a hover left by an earlier step, and
    // the log is cleared last so that the repaints of that move are not counted. The log of
    // window.macroPage is left alone; tests that check it clear it themselves.
    void ShowPage(int page)
    {
        g_nCurPage = page;
        MoveTo(kNowhere);
        window.calls.clear();
    }
};

TEST_F(MainInteractionTest, OverlappingAreas_HoverAndClickActOnTheLowerIndex)
{
    window.skin.m_MainAreas[41] = {400, 400, 50, 50, {}};
    window.skin.m_MainAreas[42] = {400, 400, 50, 50, {}};
    // Area 41 sets the wheel status to 0 and area 42 to 1. Starting from 1, a final 0 can only
    // mean that area 41 took the click.
    g_Config.WHEEL_STATUS = 1;

    Click({410, 410});

    EXPECT_EQ(g_nHoverMain, 41);
    EXPECT_EQ(g_Config.WHEEL_STATUS, 0);
}

struct MainPressCase {
    const char* name;
    int area; // NO_AREA: a point on no area
    // Edits a copy of the starting record into the expected one. Since whole records are compared,
    // a field that the function leaves alone must also stay as it was.
    std::function<void(ProfileConfig&)> change;
    int page;
    // The full expected list from Actions(), in order; an empty list means the press must ask
    // nothing of the window except repaints.
    std::vector<std::string> actions;
};

TEST_F(MainInteractionTest, MainPagePress_ChangesOnlyTheRecordOrThePage)
{
    // The area numbers follow from the level and step. Areas 46 and up toggle level 0 and up, so
    // 49 is level 3; selection starts at 54, so 57 is level 3. The steps start at 66 with 12 to a
    // level: level 1 step 1 is 66 + 12 + 1 = 79, and level 3 step 11 is 66 + 36 + 11 = 113.
    const MainPressCase cases[] = {
        {"wheel 0", 41, [](ProfileConfig& c) { c.WHEEL_STATUS = 0; }, PAGE_MAIN, {}},
        {"wheel 1", 42, [](ProfileConfig& c) { c.WHEEL_STATUS = 1; }, PAGE_MAIN, {}},
        {"level 0 off, level 1 current", 46, [](ProfileConfig& c) { c.DPI_SET_EN[0] = 0, c.DPI_LEVEL = 1; }, PAGE_MAIN, {}},
        {"level 3 off", 49, [](ProfileConfig& c) { c.DPI_SET_EN[3] = 0; }, PAGE_MAIN, {}},
        {"select level 3", 57, [](ProfileConfig& c) { c.DPI_LEVEL = 3; }, PAGE_MAIN, {}},
        {"select disabled level 2", 56, [](ProfileConfig&) {}, PAGE_MAIN, {}},
        {"level 0 step 0", 66, [](ProfileConfig& c) { c.DPI_SET[0] = 0; }, PAGE_MAIN, {}},
        {"level 1 step 1", 79, [](ProfileConfig& c) { c.DPI_SET[1] = 1; }, PAGE_MAIN, {}},
        {"level 3 step 11", 113, [](ProfileConfig& c) { c.DPI_SET[3] = 11; }, PAGE_MAIN, {}},
        {"advanced tab", 10, [](ProfileConfig&) {}, PAGE_ADVANCED, {}},
        {"colour tab", 11, [](ProfileConfig&) {}, PAGE_COLOR, {"led-preview"}},
        {"tab of the page shown", 9, [](ProfileConfig&) {}, PAGE_MAIN, {}},
        {"decoration", 20, [](ProfileConfig&) {}, PAGE_MAIN, {}},
        {"button slot 2 opens its menu", 27, [](ProfileConfig&) {}, PAGE_MAIN, {"menu"}},
        {"last hit-tested area", 114, [](ProfileConfig&) {}, PAGE_MAIN, {}},
        {"highlight areas are not hit-tested", 117, [](ProfileConfig&) {}, PAGE_MAIN, {"drag 175 55"}},
        {"nothing", NO_AREA, [](ProfileConfig&) {}, PAGE_MAIN, {"drag 600 600"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetBuiltInDefaults();
        // Level 2 must be off for the case that tries to select it and expects no change. It is
        // set before the copy below, so it is part of the expected record too.
        g_Config.DPI_SET_EN[2] = 0;
        ProfileConfig expected = g_Config;
        c.change(expected);
        // Read before the press, so the comparison below shows any write to the file, whatever it
        // held at the start.
        const std::string config = TempFolder::Read(install.ConfigFile());
        ShowPage(PAGE_MAIN);

        Press(c.area == NO_AREA ? kNowhere : Centre(window.skin.m_MainAreas[c.area]));

        EXPECT_EQ(g_Config, expected);
        EXPECT_EQ(g_nCurPage, c.page);
        EXPECT_EQ(window.Actions(), c.actions);
        // The flag goes up only when the press lands on a hit-tested area. Area 117 has a
        // rectangle but is not hit-tested, so it behaves like the empty point and starts a drag.
        EXPECT_EQ(g_bLButtonDown, c.area != NO_AREA && c.area != 117);
        EXPECT_EQ(TempFolder::Read(install.ConfigFile()), config) << "a press writes no file";
        EXPECT_EQ(install.mouse.ReportCount(), 0u) << "a press sends nothing";
        // The loop never releases the button, so the flag is lowered by hand; otherwise the next
        // case that expects false would see the value of this one.
        g_bLButtonDown = false;
    }
}

TEST_F(MainInteractionTest, SaveArea_WritesTheCurrentProfileAndSendsNothing)
{
    // A profile other than the one from SetUp shows that the save goes to the section of the
    // current profile, and the changed fire time makes the saved record differ from the defaults.
    CurConfig = 4;
    g_Config.FIRE_TIME = 123;
    ShowPage(PAGE_MAIN);

    Press(Centre(window.skin.m_MainAreas[0]));

    EXPECT_EQ(ScratchInstall::ReadSection(install.ConfigFile(), 4), g_Config);
    EXPECT_EQ(install.mouse.ReportCount(), 0u);
}

TEST_F(MainInteractionTest, ImportAndExportAreas_AskForAFile)
{
    const auto file = install.Folder() / "exchange.ini";
    g_Config.FIRE_TIME = 222;
    // One answer for each dialog, both naming the same file, so that the import reads what the
    // export wrote.
    window.dialogs.answers = {file, file};
    ShowPage(PAGE_MAIN);

    Press(Centre(window.skin.m_MainAreas[15]));
    // Overwrites the exported value in memory, so the 222 expected at the end can only have come
    // back from the file. The export has to run first for the file to exist.
    g_Config.FIRE_TIME = 1;
    Press(Centre(window.skin.m_MainAreas[14]));

    EXPECT_EQ(window.dialogs.saveAsks, 1);
    EXPECT_EQ(window.dialogs.openAsks, 1);
    EXPECT_EQ(g_Config.FIRE_TIME, 222);
}

struct AdvancedPressCase {
    const char* name;
    // A point instead of an area number, because the track's result depends on x and some cases
    // press areas of the main table.
    Point point;
    // Lets a case start at either end of the range, 0 or 300, where minus and plus must change
    // nothing.
    int32_t fireTimeBefore;
    std::function<void(ProfileConfig&)> change;
    int page;
    std::vector<std::string> actions;
};

TEST_F(MainInteractionTest, AdvancedPagePress_Settings)
{
    auto centre = [this](int area) { return Centre(window.skin.m_AdvancedAreas[area]); };
    // Areas 8 to 17 give pointer speeds 0 to 9 and areas 18 to 27 wheel speeds 0 to 9. On the
    // track the value is the offset from the left edge times 300 / 200, rounded down: offset 100
    // gives 150, and the last pixel, 199, gives 298 instead of 298.5. The track therefore stops
    // short of 300 here, and the plus button covers the rest.
    const AdvancedPressCase cases[] = {
        {"pointer speed 0", centre(8), 50, [](ProfileConfig& c) { c.DPI_SPEED = 0; }, PAGE_ADVANCED, {}},
        {"pointer speed 9", centre(17), 50, [](ProfileConfig& c) { c.DPI_SPEED = 9; }, PAGE_ADVANCED, {}},
        {"wheel speed 0", centre(18), 50, [](ProfileConfig& c) { c.WHEEL_SPEED = 0; }, PAGE_ADVANCED, {}},
        {"wheel speed 9", centre(27), 50, [](ProfileConfig& c) { c.WHEEL_SPEED = 9; }, PAGE_ADVANCED, {}},
        {"track left edge", {kTrackX, 305}, 50, [](ProfileConfig& c) { c.FIRE_TIME = 0; }, PAGE_ADVANCED, {}},
        {"track right edge", {kTrackX + kTrackWidth - 1, 305}, 50, [](ProfileConfig& c) { c.FIRE_TIME = 298; }, PAGE_ADVANCED, {}},
        {"track middle", {kTrackX + 100, 305}, 50, [](ProfileConfig& c) { c.FIRE_TIME = 150; }, PAGE_ADVANCED, {}},
        {"plus", centre(31), 50, [](ProfileConfig& c) { c.FIRE_TIME = 51; }, PAGE_ADVANCED, {}},
        {"plus at the top", centre(31), 300, [](ProfileConfig&) {}, PAGE_ADVANCED, {}},
        {"minus", centre(32), 50, [](ProfileConfig& c) { c.FIRE_TIME = 49; }, PAGE_ADVANCED, {}},
        {"minus at the bottom", centre(32), 0, [](ProfileConfig&) {}, PAGE_ADVANCED, {}},
        {"decoration 28", centre(28), 50, [](ProfileConfig&) {}, PAGE_ADVANCED, {}},
        {"hit-tested decoration 37", centre(37), 50, [](ProfileConfig&) {}, PAGE_ADVANCED, {}},
        {"not hit-tested 38", centre(38), 50, [](ProfileConfig&) {}, PAGE_ADVANCED, {"drag 185 165"}},
        {"main tab", Centre(window.skin.m_MainAreas[9]), 50, [](ProfileConfig&) {}, PAGE_MAIN, {}},
        {"colour tab", Centre(window.skin.m_MainAreas[11]), 50, [](ProfileConfig&) {}, PAGE_COLOR, {"led-preview"}},
        {"tab of the page shown", Centre(window.skin.m_MainAreas[10]), 50, [](ProfileConfig&) {}, PAGE_ADVANCED, {}},
        {"shared strip: no drag", Centre(window.skin.m_MainAreas[3]), 50, [](ProfileConfig&) {}, PAGE_ADVANCED, {}},
        {"main slot 25 is not hit-tested here", Centre(window.skin.m_MainAreas[25]), 50, [](ProfileConfig&) {}, PAGE_ADVANCED, {"drag 55 15"}},
        {"nothing", kNowhere, 50, [](ProfileConfig&) {}, PAGE_ADVANCED, {"drag 600 600"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetBuiltInDefaults();
        g_Config.FIRE_TIME = c.fireTimeBefore;
        ProfileConfig expected = g_Config;
        c.change(expected);
        ShowPage(PAGE_ADVANCED);

        Press(c.point);

        EXPECT_EQ(g_Config, expected);
        EXPECT_EQ(g_nCurPage, c.page);
        EXPECT_EQ(window.Actions(), c.actions);
        EXPECT_EQ(install.mouse.ReportCount(), 0u);
    }
}

TEST_F(MainInteractionTest, FireTimeTrack_PressLeftOfTheTrackWithoutAMoveCountsAsItsLeftEdge)
{
    ShowPage(PAGE_ADVANCED);
    MoveTo({kTrackX + 10, 305});

    // Calls the handler directly because Press would move first and take the hover off the track.
    // The hover still names the track while x is 5 pixels left of it, and the negative offset must
    // end as 0, not as a negative time.
    OnLButtonDown(kTrackX - 5, 305, window);

    EXPECT_EQ(g_Config.FIRE_TIME, 0);
}

TEST_F(MainInteractionTest, ColourPagePress)
{
    struct Case {
        const char* name;
        Point point;
        int led; // expected LED_STATUS, starting from 1
        int page;
        std::vector<std::string> actions;
    };
    // Areas 0 to 3 choose the mode of the same number. Area 4 is hit-tested without an action, so
    // it neither changes the mode nor starts a drag, while area 5 is missed and drags. Main area
    // 16 acts on release, so pressing it here only prevents the drag.
    const Case cases[] = {
        {"mode 0", Centre(window.skin.m_ColorAreas[0]), 0, PAGE_COLOR, {}},
        {"mode 2", Centre(window.skin.m_ColorAreas[2]), 2, PAGE_COLOR, {}},
        {"mode 3", Centre(window.skin.m_ColorAreas[3]), 3, PAGE_COLOR, {}},
        {"area 4 does nothing", Centre(window.skin.m_ColorAreas[4]), 1, PAGE_COLOR, {}},
        {"area 5 is not hit-tested", Centre(window.skin.m_ColorAreas[5]), 1, PAGE_COLOR, {"drag 55 105"}},
        {"main tab", Centre(window.skin.m_MainAreas[9]), 1, PAGE_MAIN, {}},
        {"advanced tab", Centre(window.skin.m_MainAreas[10]), 1, PAGE_ADVANCED, {}},
        {"tab of the page shown", Centre(window.skin.m_MainAreas[11]), 1, PAGE_COLOR, {}},
        {"shared strip: no drag", Centre(window.skin.m_MainAreas[16]), 1, PAGE_COLOR, {}},
        {"nothing", kNowhere, 1, PAGE_COLOR, {"drag 600 600"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case expects its result from a start of 1; without this line the mode chosen by the
        // previous case would carry over.
        g_Config.LED_STATUS = 1;
        ShowPage(PAGE_COLOR);

        Press(c.point);

        EXPECT_EQ(g_Config.LED_STATUS, c.led);
        EXPECT_EQ(g_nCurPage, c.page);
        EXPECT_EQ(window.Actions(), c.actions);
    }
}

TEST_F(MainInteractionTest, PageSwitch_AdvancedPageRepaintsOnlyItsRegionAndOwnsTheMacroControls)
{
    ShowPage(PAGE_MAIN);
    // The hover repaint happens here and is cleared from the log, leaving only the calls of the
    // page switch itself.
    MoveTo(Centre(window.skin.m_MainAreas[10]));
    window.calls.clear();
    // The point (0, 0) lies in main area 0, which saves. The page still switches, because the
    // press follows the hover on area 10 and not its own coordinates.
    OnLButtonDown(0, 0, window);
    // Controls made, painted once, the macro list filled, painted again.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"invalidate", "invalidate advanced", "repaint-now advanced",
                                                      "repaint-now advanced"}));
    EXPECT_EQ(window.macroPage.calls, (std::vector<std::string>{"create", "refresh"}));

    for (int tab : {9, 11}) {
        ShowPage(PAGE_ADVANCED);
        window.macroPage.calls.clear();
        Press(Centre(window.skin.m_MainAreas[tab]));
        // Leaving the advanced page must end with a repaint of the whole window, since its own
        // region no longer covers what has to change.
        EXPECT_EQ(window.calls.back(), "invalidate");
        EXPECT_EQ(window.macroPage.calls, std::vector<std::string>{"destroy"}) << "leaving by tab " << tab;
    }

    ShowPage(PAGE_MAIN);
    window.macroPage.calls.clear();
    Press(Centre(window.skin.m_MainAreas[11]));
    EXPECT_TRUE(window.macroPage.calls.empty()) << "no controls to destroy when coming from the main page";
}

TEST_F(MainInteractionTest, AdvancedPagePress_MacroAreasStartTheirActions)
{
    // The position in this list is the area number, so the order must match the advanced table:
    // area 4 is "record".
    const char* const actions[] = {"import", "export", "add", "delete", "record", "store-repeat", "repeat", "loop"};
    for (int area = 0; area < 8; ++area) {
        ShowPage(PAGE_ADVANCED);
        window.macroPage.calls.clear();
        Press(Centre(window.skin.m_AdvancedAreas[area]));
        EXPECT_EQ(window.macroPage.calls, std::vector<std::string>{actions[area]}) << "area " << area;
    }
    // The same point is pressed on another page, where the advanced table must not lead to a macro
    // action.
    ShowPage(PAGE_MAIN);
    window.macroPage.calls.clear();
    Press(Centre(window.skin.m_AdvancedAreas[4]));
    EXPECT_TRUE(window.macroPage.calls.empty()) << "the macro areas act on the advanced page only";
}

struct ReleaseCase {
    const char* name;
    int area;
    std::vector<std::string> actions;
    // True where the action must leave no main area hovered; otherwise the hover stays on the area
    // of the release.
    bool hoverReset;
};

TEST_F(MainInteractionTest, Release_ActsOnTheMainAreaUnderThePointerOnEveryPage)
{
    // Areas that apply, restore, hide with a revert or choose a profile touch files or the mouse
    // and have tests of their own. The web site case expects no window action because the address
    // goes to the host instead.
    const ReleaseCase cases[] = {
        {"minimise", 12, {"minimise"}, true},
        {"close", 13, {"hide"}, true},
        {"web site", 19, {}, false},
        // The window follows the language first, so any message on the way speaks it.
        {"Chinese", 17, {"language", "macros"}, false},
        {"English", 18, {"language", "macros"}, false},
        {"save acts on the press only", 0, {}, false},
        {"decoration", 1, {}, false},
    };
    for (int page : {PAGE_MAIN, PAGE_ADVANCED, PAGE_COLOR}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on page " + std::to_string(page));
            ShowPage(page);
            // Raised by hand since no press comes first. This shows that the release lowers the
            // flag, and that these areas act without a press on them.
            g_bLButtonDown = true;

            Release(Centre(window.skin.m_MainAreas[c.area]));

            EXPECT_FALSE(g_bLButtonDown);
            EXPECT_EQ(window.Actions(), c.actions);
            EXPECT_EQ(g_nHoverMain == NO_AREA, c.hoverReset);
        }
    }
}

TEST_F(MainInteractionTest, ReleaseOnWebSite_OpensTheAddressOnEveryPage)
{
    for (int page : {PAGE_MAIN, PAGE_ADVANCED, PAGE_COLOR}) {
        ShowPage(page);
        // Opening the address is not a window action, so it is checked through the host: one click
        // on each of three pages gives three equal entries.
        Click(Centre(window.skin.m_MainAreas[19]));
    }

    EXPECT_EQ(install.host.urls, std::vector<std::string>(3, WebSiteAddress()));
}

TEST_F(MainInteractionTest, ReleaseOnApply_SendsTheRecordAndWritesTheFile)
{
    CurConfig = 2;
    g_Config.FIRE_TIME = 80;
    // Applying from the colour page shows that the area is shared by the pages and not tied to the
    // main one.
    ShowPage(PAGE_COLOR);

    Click(Centre(window.skin.m_MainAreas[3]));

    EXPECT_EQ(install.mouse.ReportCount(), 13u);
    EXPECT_EQ(ScratchInstall::ReadSection(install.ConfigFile(), 2), g_Config);
    // Apply writes the record twice, to the section of the profile and to the applied copy. The
    // hide test relies on that second copy for its revert.
    EXPECT_EQ(ScratchInstall::ReadSection(install.ConfigFile(), PROFILE_APPLIED), g_Config);
}

TEST_F(MainInteractionTest, ApplyAndDefaultsWithoutTheMouse_SaveAndTellOnceInTheLanguageUntilItArrives)
{
    const Point apply = Centre(window.skin.m_MainAreas[3]);
    const Point defaults = Centre(window.skin.m_MainAreas[16]);
    ShowPage(PAGE_MAIN);
    VER_SEL = 1;
    g_bConnected = true;
    Click(apply);
    EXPECT_TRUE(install.host.messages.empty()) << "connected: nothing to tell";

    g_bConnected = false;
    CurConfig = 2;
    // Apply and defaults share one notice per absence: three clicks without the mouse must add a
    // single message.
    Click(apply);
    Click(defaults);
    Click(apply);
    // An assertion that stops the test, because the next line indexes the first message and must
    // not run on an empty list.
    ASSERT_EQ(install.host.messages.size(), 1u);
    EXPECT_EQ(install.host.messages[0].text, MouseNotConnectedText(true));
    EXPECT_EQ(ReadIniString(install.ConfigFile(), "Init", "CurConfig", 4), "2") << "the apply still keeps the settings";

    ResetMouseMessages(); // the mouse came and went
    VER_SEL = 0;
    // After the reset the notice may appear again, and it must follow the language set at this
    // moment, not that of the first message.
    Click(defaults);
    ASSERT_EQ(install.host.messages.size(), 2u);
    EXPECT_EQ(install.host.messages[1].text, MouseNotConnectedText(false));
}

TEST_F(MainInteractionTest, ReleaseOnMouseState_ExplainsAMissingMouseInTheLanguage_NothingWhenConnected)
{
    const Point state = Centre(window.skin.m_MainAreas[MAIN_MOUSE_STATE]);
    ShowPage(PAGE_MAIN);
    g_bConnected = true;
    Click(state);
    EXPECT_TRUE(install.host.messages.empty()) << "connected: nothing to explain";
    EXPECT_EQ(install.mouse.ReportCount(), 0u);

    g_bConnected = false;
    // Both languages are tried during one absence, so the second message also proves that this
    // area does not share the once-only rule of apply and defaults.
    for (int language : {1, 0}) {
        VER_SEL = language;
        Click(state);
        ASSERT_FALSE(install.host.messages.empty());
        EXPECT_EQ(install.host.messages.back().text, MouseNotConnectedText(language != 0));
    }
    EXPECT_EQ(install.host.messages.size(), 2u) << "each click explains, not once per absence";

    // The line belongs to the main page: elsewhere its place is no area.
    ShowPage(PAGE_COLOR);
    Click(state);
    EXPECT_EQ(install.host.messages.size(), 2u);
}

// Needs no fixture, since the texts depend only on the two arguments.
TEST(MouseStateTexts, EachStateInBothLanguages_OnlyTheRefusedOneAsksForAClick)
{
    for (bool english : {true, false}) {
        for (MouseConnection state : {MouseConnection::Connected, MouseConnection::NotConnected, MouseConnection::NoAccess}) {
            const std::string line = MouseStateLine(state, english);
            EXPECT_NE(line.find(MouseStateText(state, english)), std::string::npos) << line;
            // The search word has to match the language under test, or the check would pass for
            // the wrong reason in the other one.
            const bool asks = line.find(english ? "click" : "点击") != std::string::npos;
            EXPECT_EQ(asks, state == MouseConnection::NoAccess) << line;
        }
        EXPECT_NE(MouseStateText(MouseConnection::Connected, english), MouseStateText(MouseConnection::NotConnected, english));
        EXPECT_NE(MouseStateText(MouseConnection::NotConnected, english), MouseStateText(MouseConnection::NoAccess, english));
    }
}

TEST_F(MainInteractionTest, PressOnOneProfileReleaseOnAnother_SelectsTheSecond)
{
    // The section is written first so that choosing profile 2 has a record to load from the file.
    TempFolder::Write(install.ConfigFile(), ScratchInstall::SectionText("Config2", ScratchInstall::Preset(2)));
    ShowPage(PAGE_MAIN);

    Press(Centre(window.skin.m_MainAreas[4]));
    // The release moves to area 5 before the button goes up, so the area under the release decides
    // and the press on area 4 has no effect. Choosing a profile loads its record without sending
    // it.
    Release(Centre(window.skin.m_MainAreas[5]));

    EXPECT_EQ(CurConfig, 2);
    EXPECT_EQ(g_Config, ScratchInstall::Preset(2));
    EXPECT_EQ(install.mouse.ReportCount(), 0u);
}

TEST_F(MainInteractionTest, ReleaseOnHide_RevertsToTheAppliedCopyThenHides)
{
    CurConfig = 1;
    // Creates the applied copy that hiding goes back to. It also sends reports, which are cleared
    // below so that the final count covers only the hide.
    ApplyConfiguration();
    const ProfileConfig applied = g_Config;
    install.mouse.ClearReports();
    ShowPage(PAGE_MAIN);
    Press(Centre(window.skin.m_MainAreas[42]));
    // Makes sure the press really changed the record; if it had not, the revert below would pass
    // without doing anything.
    ASSERT_NE(g_Config, applied);

    Click(Centre(window.skin.m_MainAreas[2]));

    EXPECT_EQ(g_Config, applied);
    EXPECT_EQ(g_nHoverMain, NO_AREA);
    EXPECT_EQ(window.Actions(), std::vector<std::string>{"hide"});
    EXPECT_EQ(install.mouse.ReportCount(), 0u);
}

TEST_F(MainInteractionTest, ReleaseOnDefaults_RestoresAndApplies)
{
    CurConfig = 2;
    ShowPage(PAGE_MAIN);

    Click(Centre(window.skin.m_MainAreas[16]));

    EXPECT_EQ(g_Config, ScratchInstall::Preset(2));
    // The same number of reports as a plain apply, so restoring the defaults also sends them
    // instead of only filling the record.
    EXPECT_EQ(install.mouse.ReportCount(), 13u);
}

TEST_F(MainInteractionTest, PressFlag_SetOnlyOverAnAreaAndClearedByAnyRelease)
{
    ShowPage(PAGE_MAIN);
    // An empty point starts a drag and must leave the flag down.
    Press(kNowhere);
    EXPECT_FALSE(g_bLButtonDown);

    Press(Centre(window.skin.m_ColorAreas[4])); // a colour area counts on the main page too
    EXPECT_TRUE(g_bLButtonDown);

    Release(kNowhere);
    EXPECT_FALSE(g_bLButtonDown);
}

TEST_F(MainInteractionTest, Hover_RepaintsOncePerCrossingAndNotWithinAnArea)
{
    ShowPage(PAGE_MAIN);
    const SkinArea& a = window.skin.m_MainAreas[41];

    // Area 41 spans x 10 to 19 and y 20 to 29, so this point (11, 21) and the next one (18, 28)
    // are in the same area.
    MoveTo({a.x + 1, a.y + 1});
    EXPECT_EQ(window.calls, std::vector<std::string>{"repaint-now"});
    MoveTo({a.x + 8, a.y + 8});
    EXPECT_EQ(window.calls.size(), 1u) << "moving within the area repaints nothing";
    MoveTo(Centre(window.skin.m_MainAreas[42]));
    // Going straight from one area to the next costs one repaint, not one for leaving and another
    // for entering.
    EXPECT_EQ(window.calls.size(), 2u);
    EXPECT_EQ(g_nHoverMain, 42);
}

TEST_F(MainInteractionTest, Hover_AllThreeTablesOnEveryMoveUpToThreeRepaints)
{
    // One area of each table is moved to the same spot, so a single move changes all three hovers
    // and each change brings its own repaint.
    window.skin.m_ColorAreas[1] = {400, 400, 10, 10, {}};
    window.skin.m_AdvancedAreas[9] = {400, 400, 10, 10, {}};
    window.skin.m_MainAreas[60] = {400, 400, 10, 10, {}};
    ShowPage(PAGE_MAIN);

    MoveTo({405, 405});

    EXPECT_EQ(g_nHoverMain, 60);
    EXPECT_EQ(g_nHoverColor, 1);
    EXPECT_EQ(g_nHoverAdvanced, 9);
    EXPECT_EQ(window.calls, std::vector<std::string>(3, "repaint-now"));

    ShowPage(PAGE_ADVANCED);
    MoveTo({405, 405});
    EXPECT_EQ(g_nHoverMain, NO_AREA) << "only the shared strip on the other pages";
    // Main area 60 is outside the shared strip and is not found on this page, so only two hovers
    // change, and both repaints are limited to the advanced region.
    EXPECT_EQ(window.calls, std::vector<std::string>(2, "repaint-now advanced"));
}

} // namespace

TEST_F(MainInteractionTest, ButtonSlotPress_AsksFirstWhenItHoldsTheLastPrimaryClick)
{
    struct Case {
        const char* name;
        int slot;
        int32_t otherPrimary; // a second slot with code 1, or -1
        // What the warning returns. Only the cancel result stops the menu; 0, which is neither
        // named result, lets it open.
        int answer;
        std::vector<std::string> actions;
    };
    const Case cases[] = {
        {"last primary click, cancelled", 0, -1, WARNING_RESULT_CANCEL, {"warning"}},
        {"last primary click, confirmed", 0, -1, WARNING_RESULT_OK, {"warning", "menu"}},
        {"last primary click, warning closed otherwise", 0, -1, 0, {"warning", "menu"}},
        {"another slot keeps the primary click", 0, 4, WARNING_RESULT_CANCEL, {"menu"}},
        {"a slot without the primary click", 1, -1, WARNING_RESULT_CANCEL, {"menu"}},
    };
    // An origin away from zero shows that the menu position is in screen coordinates. Slot 0 is
    // area 25 at (50, 10) and 10 high, so its menu opens at (1050, 520).
    window.origin = {1000, 500};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Also removes the second primary click that an earlier case may have put in slot 4, which
        // would otherwise suppress the warning.
        SetBuiltInDefaults();
        g_Config.K[0] = FUNC_BUTTON1;
        if (c.otherPrimary >= 0)
            g_Config.K[c.otherPrimary] = FUNC_BUTTON1;
        window.warningAnswer = c.answer;
        ShowPage(PAGE_MAIN);

        const SkinArea& area = window.skin.m_MainAreas[MAIN_SLOT_FIRST + c.slot];
        Press(Centre(area));

        EXPECT_EQ(window.Actions(), c.actions);
        // The slot and position are expected even in the cancelled case, so they must be set
        // before the warning is answered.
        EXPECT_EQ(g_nMenuSlot, c.slot);
        // The warning and the menu open below the slot's area, left edges aligned.
        EXPECT_EQ(g_ptMenuPos.x, 1000 + area.x);
        EXPECT_EQ(g_ptMenuPos.y, 500 + area.y + area.height);
        EXPECT_EQ(g_Config.K[0], FUNC_BUTTON1) << "opening assigns nothing";
    }
}

TEST_F(MainInteractionTest, PressOnTheMainPage_ClosesAnOpenMenuBeforeItsOwnAction)
{
    ShowPage(PAGE_MAIN);
    // Raised by hand to stand for an open menu. It still reads as open at the second press, which
    // closes again, so the last part lowers it by hand.
    g_bMenuOpen = true;
    Press(Centre(window.skin.m_MainAreas[MAIN_SLOT_FIRST + 1]));
    EXPECT_EQ(window.Actions(), (std::vector<std::string>{"destroy-menu", "menu"}));

    window.calls.clear();
    Press(kNowhere);
    EXPECT_EQ(window.Actions(), (std::vector<std::string>{"destroy-menu", "drag 600 600"}));

    g_bMenuOpen = false;
    window.calls.clear();
    Press(kNowhere);
    EXPECT_EQ(window.Actions(), (std::vector<std::string>{"drag 600 600"}));
}
