// SPDX-License-Identifier: GPL-2.0-or-later
// The user's own pointer speed: kept in config.ini before the first change, put back at
// the end and by a start after a killed run, and never lost to a desktop out of reach.
#include <gtest/gtest.h>

#include "config/AppPaths.h"
#include "config/ConfigRules.h"
#include "config/IniFile.h"
#include "config/ProfileConfig.h"
#include "device/ApplyConfiguration.h"
#include "device/UserPointerSpeed.h"
#include "FakeMouseSettings.h"
#include "SeamsFixture.h"
#include "TempFolder.h"

namespace {

using Setting = FakeMouseSettings::Setting;
using Sets = std::vector<FakeMouseSettings::Set>;

// The tests exercise keeping and restoring the user's pointer speed against fake desktop settings,
// then read back what config.ini holds. SetUp points the app folder at a temporary folder, so
// ConfigPath() leads there and no real configuration is touched. The fake starts at speed 14, the
// value expected under UserPointerSpeedFake once a speed has been kept. The fake also logs each
// speed set, and tests clear that log when only later calls should count.
class UserPointerSpeedTest : public SeamsFixture {
protected:
    void SetUp() override
    {
        SeamsFixture::SetUp();
        SetAppFolder(folder.Path());
    }
    FakeDevice Device() const override
    {
        FakeDevice device;
        device.pointerSpeed = 14; // the user's own
        return device;
    }

    // Returns the text as stored, so another desktop's value such as "core 7 2 4" can be compared
    // too.
    std::string Kept(std::string_view key = "UserPointerSpeedFake") const
    {
        return ReadIniString(ConfigPath(), "Settings", key, 64);
    }

    TempFolder folder;
};

} // namespace

TEST_F(UserPointerSpeedTest, KeptBeforeTheFirstChangeOnly_PutBackAndForgottenAtTheEnd)
{
    EXPECT_EQ(UserPointerSpeedKey(settings), "UserPointerSpeedFake");
    ASSERT_TRUE(KeepUserPointerSpeed(settings, ConfigPath()));
    EXPECT_EQ(Kept(), "14");
    // The fake now reports 4, so a second keep that stored the current speed would replace the 14.
    settings.SetPointerSpeed(4); // the profile's speed
    ASSERT_TRUE(KeepUserPointerSpeed(settings, ConfigPath()));
    EXPECT_EQ(Kept(), "14") << "a later apply keeps the first value, not its own";

    settings.sets.clear();
    EXPECT_TRUE(RestoreUserPointerSpeed(settings, ConfigPath()));
    EXPECT_EQ(settings.Sets(), (Sets{{Setting::PointerSpeed, 14}}));
    EXPECT_EQ(Kept(), "");
    EXPECT_TRUE(RestoreUserPointerSpeed(settings, ConfigPath()));
    EXPECT_EQ(settings.Sets().size(), 1u) << "nothing kept, nothing changed";
}

TEST_F(UserPointerSpeedTest, ApplyKeepsTheUsersSpeedBeforeSettingTheProfiles)
{
    SetBuiltInDefaults();
    CurConfig = 1;
    ApplyConfiguration();
    // By now the desktop runs at the profile's 8. A second apply must not take that for the user's
    // own speed.
    ApplyConfiguration();
    EXPECT_EQ(Kept(), "14");
    EXPECT_EQ(settings.pointerSpeed, 8) << "the default profile's speed";
}

TEST_F(UserPointerSpeedTest, KeptValuesAtStart)
{
    // An unusable value is dropped without touching the desktop, while an unreachable desktop
    // leaves the entry in place for a later start.
    const struct Case {
        const char* what;
        std::string kept;          // [Settings] UserPointerSpeedFake
        bool reachable;            // the desktop answers
        bool restored;
        Sets sets;
        std::string keptAfter;
    } cases[] = {
        {"left by a killed run", "7", true, true, {{Setting::PointerSpeed, 7}}, ""},
        {"edited by hand", "fast", true, false, {}, ""},
        {"out of range", "25", true, false, {}, ""},
        {"desktop out of reach (say, at logout)", "7", false, false, {}, "7"},
        {"none", "", true, true, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.sets.clear();
        settings.failPointerSpeedGet = settings.failPointerSpeedSet = !c.reachable;
        // Overwrites whatever the previous case left, so the cases do not depend on their order.
        ASSERT_TRUE(WriteIniString(ConfigPath(), "Settings", "UserPointerSpeedFake", c.kept));
        EXPECT_EQ(RestoreUserPointerSpeed(settings, ConfigPath()), c.restored);
        EXPECT_EQ(settings.Sets(), c.sets);
        EXPECT_EQ(Kept(), c.keptAfter);
    }
}

TEST_F(UserPointerSpeedTest, AnotherDesktopsValueIsLeftForIt)
{
    // The key is per desktop: the fake neither restores, rewrites nor removes the X11 entry, and
    // keeps its own 14 beside it.
    ASSERT_TRUE(WriteIniString(ConfigPath(), "Settings", "UserPointerSpeedX11", "core 7 2 4"));
    EXPECT_TRUE(RestoreUserPointerSpeed(settings, ConfigPath()));
    EXPECT_TRUE(settings.Sets().empty());
    ASSERT_TRUE(KeepUserPointerSpeed(settings, ConfigPath()));
    EXPECT_EQ(Kept("UserPointerSpeedX11"), "core 7 2 4");
    EXPECT_EQ(Kept(), "14");
}

TEST_F(UserPointerSpeedTest, NothingKeptWhereTheDesktopCannotBeRead)
{
    settings.failPointerSpeedGet = true;
    // With no speed read there is nothing true to store, so the failure must not leave an entry
    // behind.
    EXPECT_FALSE(KeepUserPointerSpeed(settings, ConfigPath()));
    EXPECT_EQ(Kept(), "");
}
