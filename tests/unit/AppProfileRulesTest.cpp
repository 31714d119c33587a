// SPDX-License-Identifier: GPL-2.0-or-later
// The rules in memory: a focus matches the rule the file means (letter case, the most
// specific name, the file's first of two), the file is read again after our saves or when
// told of an edit from outside, and 20,000 rules find the right one.
#include <gtest/gtest.h>

#include <string>

#include "config/AppProfileRules.h"
#include "config/ConfigStore.h"
#include "config/IniFile.h"
#include "TempFolder.h"

namespace {

// One AppProfileRules object serves a whole test, because what it remembers between calls is the
// thing under test. Match and Settings answer from the same remembered read of a file, and Reload
// replaces that read.
class AppProfileRulesTest : public ::testing::Test {
protected:
    // Turns "no rule" into 0, which is not a profile number, so the tables can state either
    // outcome as a plain number.
    int ProfileFor(const FocusedWindow& window)
    {
        const auto rule = rules.Match(file, window);
        return rule ? rule->profile : 0;
    }

    TempFolder folder;
    std::filesystem::path file = folder / "config.ini";
    AppProfileRules rules;
};

TEST_F(AppProfileRulesTest, Match_ComparesWithoutCase_PrefersTheMostSpecificName_AndTheFilesFirstRule)
{
    // Firefox and FIREFOX are one id in different case, so the first line's 2 has to win over the
    // later 4. The value 9 is no profile, and its line must count as absent.
    TempFolder::Write(file, "[AppProfiles]\nFirefox=2\nsteam_app_570=3\ngame.exe=4\norg.gnome.Terminal=5\n"
                            "navigator=1\nFIREFOX=4\nbad=9\n");
    struct Case {
        const char* name;
        FocusedWindow window;
        int expected;
    };
    // The names are tried from app id to instance to class, and the first with a rule decides. A
    // window with instance Navigator and class Firefox gets 1 from navigator, although firefox
    // alone would give 2.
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
        {"a value that is no profile makes no rule", {"bad", "", ""}, 0},
        {"nothing known", {}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProfileFor(c.window), c.expected) << c.name;
    // The rule found carries the spelling of the file, not that of the window, so texts shown to
    // the user match what was written.
    EXPECT_EQ(rules.Match(file, {"", "FireFox", ""})->appId, "Firefox") << "as the file spells it";
}

TEST_F(AppProfileRulesTest, OurSavesAreSeenAtOnce_AnEditFromOutsideOnlyOnceReloaded)
{
    // The file does not exist yet; this first write creates it.
    ASSERT_TRUE(WriteIniString(file, "Config3", "FIRE_TIME", "120"));
    ASSERT_TRUE(WriteIniString(file, "AppProfiles", "game.exe", "3"));
    EXPECT_EQ(ProfileFor({"game.exe", "", ""}), 3);
    EXPECT_EQ(ReadProfile(rules.Settings(file), 3, false).FIRE_TIME, 120);

    // WriteIniString is the program's own writer, and its saves are noticed without a call of
    // Reload.
    ASSERT_TRUE(WriteIniString(file, "Config3", "FIRE_TIME", "200"));
    EXPECT_EQ(ReadProfile(rules.Settings(file), 3, false).FIRE_TIME, 200) << "a save of ours";

    // TempFolder::Write goes past that writer and so plays the part of another program editing the
    // file.
    TempFolder::Write(file, "[Config3]\nFIRE_TIME=50\n[AppProfiles]\ngame.exe=4\n");
    EXPECT_EQ(ProfileFor({"game.exe", "", ""}), 3) << "kept in memory";
    // The rule and the profile's values have to come from one read. Otherwise a focus could pair
    // the old rule with the new values, here profile 3 with a fire time of 50.
    EXPECT_EQ(ReadProfile(rules.Settings(file), 3, false).FIRE_TIME, 200) << "the profile from the same read";
    EXPECT_TRUE(rules.Reload(file));
    EXPECT_EQ(ProfileFor({"game.exe", "", ""}), 4);
    EXPECT_EQ(ReadProfile(rules.Settings(file), 3, false).FIRE_TIME, 50);

    // Another file (another settings folder) is another read.
    const std::filesystem::path other = folder / "other.ini";
    TempFolder::Write(other, "[AppProfiles]\ngame.exe=5\n");
    // No Reload is needed for a path not read before, and the answer must not come from what is
    // remembered of the first file.
    EXPECT_EQ(rules.Match(other, {"game.exe", "", ""})->profile, 5);
}

TEST_F(AppProfileRulesTest, Reload_SaysWhetherTheRulesChanged_NotOtherSections)
{
    TempFolder::Write(file, "[Init]\nCurConfig=1\n");
    EXPECT_FALSE(rules.Reload(file)) << "no rules before, none now";
    ASSERT_TRUE(WriteIniString(file, "AppProfiles", "game.exe", "3"));
    // The answer compares the rules with those of the reload before, so a save of our own is
    // reported as a change here too.
    EXPECT_TRUE(rules.Reload(file));
    EXPECT_FALSE(rules.Reload(file)) << "the same text";
    ASSERT_TRUE(WriteIniString(file, "Init", "CurConfig", "2"));
    EXPECT_FALSE(rules.Reload(file));
    EXPECT_EQ(ReadCurConfig(rules.Settings(file)), 2) << "the rest of the file is read all the same";
    // Another spelling of the same id: the rule's profile goes from 3 to 4, which is a change.
    ASSERT_TRUE(WriteIniString(file, "AppProfiles", "GAME.EXE", "4"));
    EXPECT_TRUE(rules.Reload(file));
    std::filesystem::remove(file);
    // A missing file is read as one without rules. As there was a rule before, its removal counts
    // as a change, and the remembered rule must not live on.
    EXPECT_TRUE(rules.Reload(file)) << "a file gone has no rules";
    EXPECT_EQ(ProfileFor({"game.exe", "", ""}), 0);
}

TEST_F(AppProfileRulesTest, TwentyThousandRules_EachFindsItsOwnProfile)
{
    std::string text = "[Init]\nCurConfig=1\n[AppProfiles]\n";
    // The profiles run from 1 to 5 in turn: app.12345 gets 1 + 0 = 1 and app.19999 gets 1 + 4 = 5,
    // so a match with a neighbouring rule would show.
    for (int i = 0; i < 20000; ++i)
        text += "app." + std::to_string(i) + "=" + std::to_string(1 + i % 5) + "\n";
    TempFolder::Write(file, text);
    for (int i : {0, 1, 9999, 12345, 19999})
        EXPECT_EQ(ProfileFor({"", "", "App." + std::to_string(i)}), 1 + i % 5) << i;
    // One past the last rule. app.2000 and app.200 do exist, so this also shows that the beginning
    // of a name is not enough.
    EXPECT_EQ(ProfileFor({"", "", "app.20000"}), 0);
}

} // namespace
