// SPDX-License-Identifier: GPL-2.0-or-later
// Profile switching by the focused application: what reaches the mouse (only what it does
// not have), what the mouse should have after its own DPI button, a replug or a resume,
// and what never changes (the page being edited, CurConfig, the settings file).
#include <gtest/gtest.h>

#include "config/AppPaths.h"
#include "config/AppProfiles.h"
#include "config/ConfigRules.h"
#include "config/ConfigStore.h"
#include "config/SharedField.h"
#include "device/ApplyConfiguration.h"
#include "device/AppProfileSwitch.h"
#include "device/MacroPlayer.h"
#include "device/MouseState.h"
#include "device/ReportLayout.h"
#include "SeamsFixture.h"
#include "TempFolder.h"
#include "WrittenBytes.h"

namespace {

using Bytes = std::vector<std::vector<uint8_t>>;
using Kind = AppProfileChange::Kind;

// Places of reports in the 13-report block.
constexpr std::size_t WHEEL = 6, FIRST_DPI_STAGE = 7, FIRE_TIME = 12;
// K5, the DPI switch of the built-in defaults: event code 240 + physical code 6.
constexpr uint8_t DPI_BUTTON_EVENT = INPUT_BUTTON_EVENT_BASE + 6;

// The reports at these places of a block, as their commands wrote them.
Bytes Pick(const Bytes& block, std::initializer_list<std::size_t> places)
{
    Bytes picked;
    for (std::size_t place : places)
        picked.push_back(WrittenBytes(block.at(place)));
    return picked;
}

const FocusedWindow GAME{"game.exe", "steam_app_42", ""};
const FocusedWindow OTHER_GAME{"", "", "Other.Game"};
const FocusedWindow EDITOR{"gedit", "Gedit", ""};

class AppProfileSwitchTest : public SeamsFixture {
protected:
    void SetUp() override
    {
        SeamsFixture::SetUp();
        SetAppFolder(folder.Path());
        // Profile 3: a game preset (another wheel, fire time and pointer speed).
        SetBuiltInDefaults();
        ProfileConfig game = SnapshotRecord();
        game.WHEEL_STATUS = 1;
        game.FIRE_TIME = 120;
        game.DPI_SPEED = 8;
        SetRecord(game);
        SaveProfile(ConfigPath(), 3);
        gameReports = ReportsOf(game);
        // The user's own: profile 1, applied.
        SetBuiltInDefaults();
        CurConfig = 1;
        ApplyConfiguration();
        ownReports = mouse.ReportBytes();
        mouse.ClearReports();
        ASSERT_TRUE(WriteAppProfile(ConfigPath(), "GAME.EXE", 3));
        ASSERT_TRUE(WriteAppProfile(ConfigPath(), "other.game", 3));
    }
    // The 13 reports a record gives, as an apply would send them.
    Bytes ReportsOf(const ProfileConfig& config)
    {
        mouse.ClearReports();
        SendConfiguration(config);
        Bytes bytes = mouse.ReportBytes();
        mouse.ClearReports();
        return bytes;
    }
    Bytes Sent()
    {
        Bytes bytes = mouse.ReportBytes();
        mouse.ClearReports();
        return bytes;
    }
    Bytes SentWritten() { return WrittenBytes(Sent()); }

    TempFolder folder;
    AppProfileSwitch profiles;
    Bytes gameReports, ownReports;
};

TEST_F(AppProfileSwitchTest, FocusOnARuledGame_SendsItsProfileAndBackOnLeaving_LeavingEditsAndFileAlone)
{
    // An edit the user has not applied: the page keeps it through both switches.
    WriteShared(g_Config.K[2], 42);
    const ProfileConfig edited = SnapshotRecord();
    const std::string fileBefore = TempFolder::Read(ConfigPath());

    const AppProfileChange toGame = profiles.OnFocusChanged(GAME);
    EXPECT_EQ(toGame.kind, Kind::Switched);
    EXPECT_EQ(toGame.profile, 3);
    EXPECT_EQ(toGame.appId, "GAME.EXE");
    ASSERT_EQ(gameReports.size(), 13u);
    // Only the reports that differ, in the block's order; the pointer speed differs too.
    EXPECT_EQ(SentWritten(), Pick(gameReports, {WHEEL, FIRE_TIME}));
    EXPECT_EQ(settings.Sets().end()[-2], (FakeMouseSettings::Set{FakeMouseSettings::Setting::PointerSpeed, 16}));
    EXPECT_EQ(profiles.ActiveProfile(), 3);
    EXPECT_NE(ButtonFunction(2), 42) << "the game's buttons play, not the page's";

    const AppProfileChange back = profiles.OnFocusChanged(EDITOR);
    EXPECT_EQ(back.kind, Kind::Restored);
    EXPECT_EQ(back.profile, 1);
    EXPECT_EQ(SentWritten(), Pick(ownReports, {WHEEL, FIRE_TIME}));
    EXPECT_EQ(profiles.ActiveProfile(), 0);
    EXPECT_EQ(ButtonFunction(2), 42);

    EXPECT_EQ(SnapshotRecord(), edited);
    EXPECT_EQ(CurConfig.load(), 1);
    EXPECT_EQ(TempFolder::Read(ConfigPath()), fileBefore);
}

TEST_F(AppProfileSwitchTest, WhatTheMouseAlreadyHas_IsNotSentAgain)
{
    profiles.OnFocusChanged(GAME);
    Sent();
    // Another application with the same profile, and the same one again.
    EXPECT_EQ(profiles.OnFocusChanged(OTHER_GAME).kind, Kind::None);
    EXPECT_EQ(profiles.OnFocusChanged(GAME).kind, Kind::None);
    EXPECT_TRUE(Sent().empty());
    profiles.OnFocusChanged(EDITOR);
    Sent();
    // Unruled to unruled.
    EXPECT_EQ(profiles.OnFocusChanged({"xterm", "XTerm", ""}).kind, Kind::None);
    EXPECT_TRUE(Sent().empty());

    // A rule naming the profile whose contents the mouse already has.
    ASSERT_TRUE(WriteAppProfile(ConfigPath(), "gedit", 1));
    EXPECT_EQ(profiles.OnFocusChanged(EDITOR).kind, Kind::None);
    EXPECT_EQ(profiles.OnFocusChanged({"xterm", "", ""}).kind, Kind::None);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(AppProfileSwitchTest, AUserApplyWhileAGameProfileIsOn_IsWhatLeavingKeeps)
{
    profiles.OnFocusChanged(GAME);
    Sent();
    // The user applies profile 1 with a change (say from the command line).
    g_Config.FIRE_TIME = 200;
    ApplyConfiguration();
    const Bytes applied = Sent();
    // Leaving the game sends nothing: the mouse has the user's own already.
    EXPECT_EQ(profiles.OnFocusChanged(EDITOR).kind, Kind::None);
    EXPECT_TRUE(Sent().empty());
    // And the game's profile goes out again on return.
    EXPECT_EQ(profiles.OnFocusChanged(GAME).kind, Kind::Switched);
    EXPECT_EQ(SentWritten(), Pick(gameReports, {WHEEL, FIRE_TIME}));
    EXPECT_EQ(profiles.OnFocusChanged(EDITOR).kind, Kind::Restored);
    EXPECT_EQ(SentWritten(), Pick(applied, {WHEEL, FIRE_TIME}));
}

TEST_F(AppProfileSwitchTest, TheMouseSwitchesBelongToTheRuleProfileOnlyWhileItIsOn)
{
    EXPECT_EQ(RuleProfileOnMouse(), 0);
    profiles.OnFocusChanged(GAME);
    EXPECT_EQ(RuleProfileOnMouse(), 3);
    profiles.OnFocusChanged(EDITOR);
    EXPECT_EQ(RuleProfileOnMouse(), 0);

    // An apply while the game has the focus puts the user's own on the mouse.
    profiles.OnFocusChanged(GAME);
    ApplyConfiguration();
    EXPECT_EQ(RuleProfileOnMouse(), 0);

    // Profile 2 holds what the user applied: leaving its rule sends nothing, and the
    // switches still belong to the user's profile again.
    SaveProfile(ConfigPath(), 2);
    ASSERT_TRUE(WriteAppProfile(ConfigPath(), "gedit", 2));
    profiles.OnFocusChanged(GAME);
    EXPECT_EQ(profiles.OnFocusChanged(EDITOR).kind, Kind::Switched);
    EXPECT_EQ(RuleProfileOnMouse(), 2);
    EXPECT_EQ(profiles.OnFocusChanged({"xterm", "XTerm", ""}).kind, Kind::None);
    EXPECT_EQ(RuleProfileOnMouse(), 0);
}

TEST_F(AppProfileSwitchTest, RulesComeFromMemory_OurSavesAreSeenAtOnce_AnEditFromOutsideOnceReloaded)
{
    EXPECT_EQ(profiles.OnFocusChanged(EDITOR).kind, Kind::None);
    ASSERT_TRUE(WriteAppProfile(ConfigPath(), "Gedit", 3));
    EXPECT_EQ(profiles.OnFocusChanged(EDITOR).kind, Kind::Switched);
    ASSERT_TRUE(RemoveAppProfile(ConfigPath(), "gedit"));
    EXPECT_EQ(profiles.OnFocusChanged(EDITOR).kind, Kind::Restored);

    // A hand edit: the [AppProfiles] section is the file's last.
    TempFolder::Write(ConfigPath(), TempFolder::Read(ConfigPath()) + "gedit=3\n");
    EXPECT_EQ(profiles.OnFocusChanged(EDITOR).kind, Kind::None) << "a focus change reads no file";
    EXPECT_TRUE(profiles.ReloadSettings()) << "the rules changed";
    EXPECT_FALSE(profiles.ReloadSettings());
    EXPECT_EQ(profiles.OnFocusChanged(EDITOR).kind, Kind::Switched);
}

TEST_F(AppProfileSwitchTest, ADpiLevelChosenOnTheMouse_IsWhatLeavingTheGameGivesBack)
{
    // The user's own at level 0; the mouse's DPI button takes it to level 3.
    PlayTrigger(DPI_BUTTON_EVENT, 3);
    EXPECT_TRUE(Sent().empty()) << "the mouse switched by itself";
    EXPECT_EQ(profiles.OnFocusChanged(GAME).kind, Kind::Switched);
    // The game's level 0 replaces the mouse's 3: every stage carries the level.
    EXPECT_EQ(SentWritten(), Pick(gameReports, {WHEEL, FIRST_DPI_STAGE, 8, 9, 10, FIRE_TIME}));

    const AppProfileChange back = profiles.OnFocusChanged(EDITOR);
    EXPECT_EQ(back.kind, Kind::Restored);
    const Bytes restored = SentWritten();
    ASSERT_EQ(restored.size(), 6u);
    for (std::size_t stage = 1; stage <= 4; ++stage)
        EXPECT_EQ(restored[stage][2], 0x40 + 3) << "stage " << stage - 1 << ": the user's level 3, not 0";

    // In the game, the button changes the game's profile alone; the user's level stays.
    profiles.OnFocusChanged(GAME);
    Sent();
    PlayTrigger(DPI_BUTTON_EVENT, 1);
    profiles.OnFocusChanged(EDITOR);
    const Bytes again = SentWritten();
    ASSERT_EQ(again.size(), 6u);
    EXPECT_EQ(again[1][2], 0x40 + 3);
    profiles.OnFocusChanged(GAME);
    EXPECT_EQ(SentWritten()[1][2], 0x40 + 1) << "the game's own choice comes back with it";
}

TEST_F(AppProfileSwitchTest, AReplugOrResumeDuringTheGame_GivesTheGamesProfileWhole_AndItsFunctionsStay)
{
    profiles.OnFocusChanged(GAME);
    Sent();
    // The mouse may have lost everything: the whole block, of the game's profile.
    SendWantedConfiguration();
    EXPECT_EQ(WrittenBytes(Sent()), WrittenBytes(gameReports));
    EXPECT_EQ(RuleProfileOnMouse(), 3);
    // And leaving gives the user's own back as ever.
    EXPECT_EQ(profiles.OnFocusChanged(EDITOR).kind, Kind::Restored);
    EXPECT_EQ(SentWritten(), Pick(ownReports, {WHEEL, FIRE_TIME}));
    // Without a game: the user's own, whole, not the page with its unapplied edits.
    WriteShared(g_Config.FIRE_TIME, 280);
    SendWantedConfiguration();
    EXPECT_EQ(WrittenBytes(Sent()), WrittenBytes(ownReports));
}

TEST_F(AppProfileSwitchTest, AMouseThatCameAfterAStartWithoutIt_GetsTheFocusedGamesProfile)
{
    // A start that waited for the mouse: nothing applied yet when the game had the focus.
    ResetMouseState();
    WriteShared(g_Config.LED_STATUS, 2); // the page the start loaded
    profiles.OnFocusChanged(GAME);
    Sent();
    SendWantedConfiguration();
    EXPECT_EQ(WrittenBytes(Sent()), WrittenBytes(gameReports));
    EXPECT_EQ(RuleProfileOnMouse(), 3);
    // The start-up's apply was made all the same: the page is the user's own now.
    ASSERT_TRUE(UsersOwnConfigNow());
    EXPECT_EQ(UsersOwnConfigNow()->config, SnapshotRecord());
    EXPECT_EQ(ReadProfile(ConfigPath(), PROFILE_APPLIED, false).LED_STATUS, 2);
    EXPECT_EQ(profiles.OnFocusChanged(EDITOR).kind, Kind::Restored);
    const Bytes restored = SentWritten();
    ASSERT_EQ(restored.size(), 3u) << "the wheel, the LED and the fire time";
    EXPECT_EQ(restored[0], Pick(ownReports, {WHEEL})[0]);
    EXPECT_EQ(restored[2], Pick(ownReports, {FIRE_TIME})[0]);
}

} // namespace
