// SPDX-License-Identifier: GPL-2.0-or-later
// Application rules: the [AppProfiles] section on disk.
#include <gtest/gtest.h>

#include "config/AppProfiles.h"
#include "config/IniFile.h"
#include "TempFolder.h"

namespace {

class AppProfilesFileTest : public ::testing::Test {
protected:
    // `folder` must stay declared before `file`: members are initialised in this order, and the
    // path of `file` is built from the folder.
    TempFolder folder;
    std::filesystem::path file = folder / "config.ini";
};

TEST_F(AppProfilesFileTest, ReadAppProfiles_KeepsFileOrderAndDropsValuesThatAreNoProfile)
{
    // Profiles run from 1 to 5, so 9 and 0 are dropped, as are "two" and "3x", which are not whole
    // numbers. Quotes around a value are taken off. GAME.EXE equals Game.exe when case is ignored,
    // so it adds no second rule, and the key under the repeated section header is not read.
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
    // CRLF line ends, to show that added lines take the file's own style and that the new section
    // is set off by a blank line.
    const std::string before = "[Init]\r\nCurConfig=2\r\n\r\n[Config2]\r\nK0=1\r\n";
    TempFolder::Write(file, before);
    // The blanks around the id are trimmed before it is stored: the file gets "game.exe=4" after
    // the replacement below.
    ASSERT_TRUE(WriteAppProfile(file, " game.exe ", 3));
    ASSERT_TRUE(WriteAppProfile(file, "firefox", 2));
    ASSERT_TRUE(WriteAppProfile(file, "GAME.exe", 4)); // replaces, keeps the first spelling
    EXPECT_EQ(TempFolder::Read(file), before + "\r\n[AppProfiles]\r\ngame.exe=4\r\nfirefox=2\r\n");

    std::string reason;
    // Removing a rule that does not exist counts as a failure, and the reason names the id.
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
    // In an ini line "=" would end the key early, a line break would start another line, and a
    // leading "[", ";" or "#" would turn the rule into a section or a comment. 0 and 6 lie just
    // outside the profiles 1 to 5.
    const Case refused[] = {{"", 1}, {"   ", 1}, {"a=b", 1}, {"a\nb", 1}, {"[Init]", 1}, {";x", 1},
                            {"#x", 1}, {"ok", 0},  {"ok", 6}};
    for (const Case& c : refused) {
        std::string reason;
        EXPECT_FALSE(WriteAppProfile(file, c.id, c.profile, &reason)) << c.id << " " << c.profile;
        EXPECT_FALSE(reason.empty());
    }
    // No window's id is that long, and a focus never matches one that is.
    const std::string longest(APP_ID_MAX_LENGTH, 'x');
    std::string reason;
    EXPECT_FALSE(WriteAppProfile(file, longest + "x", 1, &reason));
    EXPECT_EQ(reason, "the application id is too long (at most 1024 bytes)");
    // Every refusal above must have left the file exactly as it was.
    EXPECT_EQ(TempFolder::Read(file), "[Init]\nCurConfig=1\n");
    EXPECT_TRUE(WriteAppProfile(file, "Some Game (x64) 1.2", 1)); // blanks and punctuation are fine
    // The limit applies to the trimmed id: with its two blanks this is 1026 bytes, yet it is
    // accepted and read back as 1024.
    EXPECT_TRUE(WriteAppProfile(file, " " + longest + " ", 2));
    EXPECT_EQ(ReadAppProfiles(file), (std::vector<AppProfileRule>{{"Some Game (x64) 1.2", 1}, {longest, 2}}));
}

} // namespace
