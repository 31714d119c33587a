// SPDX-License-Identifier: GPL-2.0-or-later
// `orbax --app-profile list|set ID N|remove ID` without a running utility: the rules of
// config.ini are edited in place, the other sections stay byte for byte, and wrong input
// or a file that cannot be written fails with one line and writes nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "OrbaxRun.h"
#include "TempFolder.h"

using namespace std::chrono_literals;

namespace {

// Runs the command as a process of its own on a fresh installation and compares exit code, both
// output streams and the bytes of config.ini. AppProfile() does one run and the fixture keeps the
// file's text from before it. The tests go from accepted edits through refused input to a file
// that cannot be written.
constexpr auto TIMEOUT = 10s;

struct Command {
    // Stays -1 when the process does not end in time, which fails the tests for 0 and 1. A refusal
    // is told from a hang by its line on stderr, empty in that case.
    int code = -1;
    std::string out, err;
};

Command AppProfile(const OrbaxInstall& install, const QStringList& arguments)
{
    OrbaxProcess process(install, QStringList{"--app-profile"} + arguments);
    Command result;
    if (process.WaitForExit(TIMEOUT))
        result = {process.ExitCode(), process.Stdout().toStdString(), process.Stderr().toStdString()};
    return result;
}

class AppProfileCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        before = TempFolder::Read(install.ConfigFile());
        ASSERT_FALSE(before.empty());
        // The tests rely on starting without rules: the first list must be empty, and the new
        // section must come after the old text.
        ASSERT_EQ(before.find("[AppProfiles]"), std::string::npos);
    }
    OrbaxInstall install;
    std::string before;
};

TEST_F(AppProfileCommandTest, SetListRemove_EditOnlyTheRulesOfConfigIni)
{
    Command c = AppProfile(install, {"list"});
    EXPECT_EQ(c.code, 0) << c.err;
    EXPECT_EQ(c.out, "") << "no rules yet";

    // The third id differs from the first only in case. It must replace that rule's 3 with 4 and
    // keep the spelling and place of the first, not add a third line.
    for (const QStringList& set : {QStringList{"set", "game.exe", "3"}, QStringList{"set", "Steam App 9", "5"},
                                   QStringList{"set", "GAME.EXE", "4"}}) {
        c = AppProfile(install, set);
        EXPECT_EQ(c.code, 0) << c.err;
        EXPECT_EQ(c.out + c.err, "");
    }
    c = AppProfile(install, {"list"});
    EXPECT_EQ(c.code, 0) << c.err;
    EXPECT_EQ(c.out, "game.exe=4\nSteam App 9=5\n");
    const std::string after = TempFolder::Read(install.ConfigFile());
    // Comparing the old length as a prefix proves that the rules were added behind the untouched
    // text.
    EXPECT_EQ(after.substr(0, before.size()), before) << "the other sections stay as they were";

    // Removal ignores case too.
    c = AppProfile(install, {"remove", "steam app 9"});
    EXPECT_EQ(c.code, 0) << c.err;
    c = AppProfile(install, {"list"});
    EXPECT_EQ(c.out, "game.exe=4\n");
}

TEST_F(AppProfileCommandTest, WrongInput_OneLineNonZeroNothingWritten)
{
    // A valid rule first, so that the final comparison would also notice a refused command that
    // changed or dropped an existing one.
    ASSERT_EQ(AppProfile(install, {"set", "game.exe", "2"}).code, 0);
    const std::string rules = TempFolder::Read(install.ConfigFile());
    struct Case {
        QStringList args;
        std::string says; // a part of the line on stderr
    };
    const Case cases[] = {
        {{"set", "game.exe", "0"}, "profile must be 1 to 5, not '0'"},
        {{"set", "game.exe", "6"}, "profile must be 1 to 5, not '6'"},
        {{"set", "game.exe", "two"}, "profile must be 1 to 5, not 'two'"},
        {{"set", "a=b", "1"}, "may not hold '='"},
        {{"set", "[Init]", "1"}, "nor start with '['"},
        {{"set", " ", "1"}, "the application id is empty"},
        {{"set", std::string(2000, 'x').c_str(), "1"}, "too long"},
        {{"set", "game.exe"}, "needs an application id and a profile"},
        {{"remove", "other.exe"}, "no rule for 'other.exe'"},
        {{"remove"}, "needs an application id"},
        {{"rename", "x"}, "takes list, set ID N or remove ID"},
        {{}, "--app-profile needs a value"},
    };
    for (const Case& c : cases) {
        const Command run = AppProfile(install, c.args);
        // Shortened for the failure message, as one id is 2000 characters long.
        const std::string name = c.args.join(' ').left(40).toStdString();
        EXPECT_NE(run.code, 0) << name;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << name << ": " << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << name << ": " << run.err;
        EXPECT_EQ(run.out, "") << name;
    }
    // Checked once after the whole table: a write by any case would show here.
    EXPECT_EQ(TempFolder::Read(install.ConfigFile()), rules);
}

TEST_F(AppProfileCommandTest, AFileThatCannotBeWritten_FailsWithTheReason)
{
    const auto target = install.Folder() / "elsewhere" / "config.ini";
    // The file must go first, as a link cannot be created under a name in use.
    std::filesystem::remove(install.ConfigFile());
    std::filesystem::create_symlink(target, install.ConfigFile()); // a link to nothing
    const Command c = AppProfile(install, {"set", "game.exe", "3"});
    EXPECT_EQ(c.code, 1);
    EXPECT_NE(c.err.find("config.ini"), std::string::npos) << c.err;
    // The link's target lies in a folder the test never makes, so a write through the link has
    // nowhere to go and must leave nothing behind.
    EXPECT_FALSE(std::filesystem::exists(target));
}

} // namespace
