// SPDX-License-Identifier: GPL-2.0-or-later
// Application rules: matching a focused window, and the [AppProfiles] section on disk.
#include <gtest/gtest.h>

#include "config/AppProfiles.h"
#include "config/IniFile.h"
#include "TempFolder.h"

namespace {

int ProfileFor(const std::vector<AppProfileRule>& rules, const FocusedWindow& window)
{
    const AppProfileRule* rule = MatchAppProfile(rules, window);
    return rule ? rule->profile : 0;
}

TEST(AppProfilesTest, MatchAppProfile_ComparesWithoutCaseAndPrefersTheMostSpecificName)
{
    const std::vector<AppProfileRule> rules = {
        {"Firefox", 2}, {"steam_app_570", 3}, {"game.exe", 4}, {"org.gnome.Terminal", 5}, {"navigator", 1},
    };
    struct Case {
        const char* name;
        FocusedWindow window;
        int expected;
    };
    const Case cases[] = {
        {"class, other case", {"Navigator_x", "firefox", ""}, 2},
        {"instance before class", {"Navigator", "Firefox", ""}, 1},
        {"Proton: the exe as instance", {"GAME.EXE", "steam_app_999", ""}, 4},
        {"Proton: the Steam id as class", {"other.exe", "STEAM_APP_570", ""}, 3},
        {"Wayland app_id", {"", "", "org.gnome.terminal"}, 5},
        {"app_id before WM_CLASS", {"game.exe", "", "firefox"}, 2},
        {"blanks around a name do not count", {" game.exe ", "", ""}, 4},
        {"no rule", {"xterm", "XTerm", "xterm"}, 0},
        {"a part of a name is not the name", {"game", "steam_app_57", "gnome.Terminal"}, 0},
        {"nothing known", {}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProfileFor(rules, c.window), c.expected) << c.name;
}

class AppProfilesFileTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::filesystem::path file = folder / "config.ini";
};

TEST_F(AppProfilesFileTest, ReadAppProfiles_KeepsFileOrderAndDropsValuesThatAreNoProfile)
{
    TempFolder::Write(file, "[Init]\nCurConfig=1\n[AppProfiles]\nGame.exe = 3\nbad=9\nzero=0\nword=two\n"
                            "typo=3x\n; comment\nsteam_app_10=\"5\"\nGAME.EXE=1\n[appprofiles]\nlater=2\n");
    const auto rules = ReadAppProfiles(file);
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0].appId, "Game.exe");
    EXPECT_EQ(rules[0].profile, 3); // the first of two equal keys counts
    EXPECT_EQ(rules[1].appId, "steam_app_10");
    EXPECT_EQ(rules[1].profile, 5);
    EXPECT_TRUE(ReadAppProfiles(folder / "missing.ini").empty());
}

TEST_F(AppProfilesFileTest, WriteAndRemove_TouchOnlyTheRuleAndKeepEveryOtherLine)
{
    const std::string before = "[Init]\r\nCurConfig=2\r\n\r\n[Config2]\r\nK0=1\r\n";
    TempFolder::Write(file, before);
    ASSERT_TRUE(WriteAppProfile(file, " game.exe ", 3));
    ASSERT_TRUE(WriteAppProfile(file, "firefox", 2));
    ASSERT_TRUE(WriteAppProfile(file, "GAME.exe", 4)); // replaces, keeps the first spelling
    EXPECT_EQ(TempFolder::Read(file), before + "\r\n[AppProfiles]\r\ngame.exe=4\r\nfirefox=2\r\n");

    std::string reason;
    EXPECT_FALSE(RemoveAppProfile(file, "xterm", &reason));
    EXPECT_NE(reason.find("xterm"), std::string::npos);
    ASSERT_TRUE(RemoveAppProfile(file, "Game.Exe"));
    EXPECT_EQ(TempFolder::Read(file), before + "\r\n[AppProfiles]\r\nfirefox=2\r\n");
    EXPECT_EQ(ReadIniString(file, "Config2", "K0", 8), "1");
}

TEST_F(AppProfilesFileTest, WriteAppProfile_RefusesIdsAndNumbersThatWouldBreakTheFile)
{
    TempFolder::Write(file, "[Init]\nCurConfig=1\n");
    struct Case {
        const char* id;
        int profile;
    };
    const Case refused[] = {{"", 1}, {"   ", 1}, {"a=b", 1}, {"a\nb", 1}, {"[Init]", 1}, {";x", 1},
                            {"#x", 1}, {"ok", 0},  {"ok", 6}};
    for (const Case& c : refused) {
        std::string reason;
        EXPECT_FALSE(WriteAppProfile(file, c.id, c.profile, &reason)) << c.id << " " << c.profile;
        EXPECT_FALSE(reason.empty());
    }
    EXPECT_EQ(TempFolder::Read(file), "[Init]\nCurConfig=1\n");
    EXPECT_TRUE(WriteAppProfile(file, "Some Game (x64) 1.2", 1)); // blanks and punctuation are fine
    EXPECT_EQ(ProfileFor(ReadAppProfiles(file), {"some game (X64) 1.2", "", ""}), 1);
}

} // namespace
