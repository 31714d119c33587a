// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "config/AppPaths.h"
#include "config/ConfigRules.h"
#include "config/IniFile.h"
#include "device/ApplyConfiguration.h"
#include "device/DeviceHandles.h"
#include "device/FeatureReports.h"
#include "seams/Seams.h"
#include "SeamsFixture.h"
#include "TempFolder.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Setting = FakeMouseSettings::Setting;

// Starts each test from the built-in defaults with profile 1 current. An apply here writes a real
// settings file, in a temporary folder, while reports, system settings and repaints land in
// recorders that the tests read back.
class ApplyConfigurationTest : public SeamsFixture {
protected:
    void SetUp() override
    {
        SeamsFixture::SetUp();
        // Must come before any apply: ConfigPath() follows the application folder, and the applies
        // below write to that path.
        SetAppFolder(folder.Path());
        SetBuiltInDefaults();
        CurConfig = 1;
    }
    // A key or section that is not in the file reads as an empty string, which the tests use to
    // see that something has not been written yet.
    std::string Ini(std::string_view section, std::string_view key) const
    {
        return ReadIniString(ConfigPath(), section, key, 16);
    }
    // An array of atomics cannot be copied, so each flag is loaded into a plain bool that
    // EXPECT_EQ can compare and print.
    static std::array<bool, 6> Flags(const std::array<std::atomic<bool>, BUTTON_COUNT>& flags)
    {
        std::array<bool, 6> out{};
        for (int i = 0; i < 6; ++i)
            out[i] = flags[i];
        return out;
    }

    TempFolder folder;
};

TEST_F(ApplyConfigurationTest, DefaultProfile_SendsTheThirteenReportsInOrder)
{
    ApplyConfiguration();

    // In a button report byte 2 is the physical button and byte 3 the code sent for it. In the
    // four DPI reports byte 2 is 0x40 plus the current level, byte 3 holds the DPI code in its
    // high half and 8 plus the stage in its low half, and byte 4 is the enable mask. Stage 1 has
    // code 7, so 0x79.
    const std::vector<Bytes> expected = {
        {0x07, 0x10, 0x01, 0x01, 0, 0, 0, 0}, // K0..K5 on physical 1, 2, 3, 5, 4, 6
        {0x07, 0x10, 0x02, 0x02, 0, 0, 0, 0},
        {0x07, 0x10, 0x03, 0x03, 0, 0, 0, 0},
        {0x07, 0x10, 0x05, 0x05, 0, 0, 0, 0},
        {0x07, 0x10, 0x04, 0x04, 0, 0, 0, 0},
        {0x07, 0x10, 0x06, 0x06, 0, 0, 0, 0},
        {0x07, 0x11, 0x00, 0x00, 0, 0, 0, 0},
        {0x07, 0x09, 0x40, 0x48, 0x0F, 0, 0, 0}, // steps 3, 6, 8, 10, all enabled, level 0
        {0x07, 0x09, 0x40, 0x79, 0x0F, 0, 0, 0},
        {0x07, 0x09, 0x40, 0xBA, 0x0F, 0, 0, 0},
        {0x07, 0x09, 0x40, 0xEB, 0x0F, 0, 0, 0},
        {0x07, 0x13, 0x7F, 0x10, 0x0F, 0, 0, 0}, // carries the enable mask in byte 4
        {0x07, 0x12, 0x00, 0x06, 0, 0, 0, 0},    // FIRE_TIME 50
    };
    EXPECT_EQ(mouse.ReportBytes(), expected);
    EXPECT_EQ(Flags(g_bDpiButton), (std::array<bool, 6>{false, false, false, false, false, true}));
    EXPECT_EQ(Flags(g_bRateButton), (std::array<bool, 6>{}));
    // The same codes as the high halves of byte 3 in the DPI reports: 0x48, 0x79, 0xBA and 0xEB
    // give 4, 7, 11 and 14.
    EXPECT_EQ(g_AppliedDpiCode, (std::array<uint8_t, 4>{4, 7, 11, 14}));
    EXPECT_EQ(g_nAppliedLedStatus, 0);
    EXPECT_EQ(settings.Sets(), (std::vector<FakeMouseSettings::Set>{{Setting::PointerSpeed, 8},
                                                                    {Setting::WheelScrollLines, 3}}));
    EXPECT_EQ(host.repaints, 1);
}

// A macro played before the apply left keys in bytes 4..7: the reports that do not
// write them carry them, until the fire-time report clears them.
TEST_F(ApplyConfigurationTest, UnusualProfile_SendsMappedCodesAndCarriedBytes)
{
    const uint8_t keys[6] = {0x04, 0x05, 0x06, 0x07, 0x08, 0x09};
    SendKeyState(keys);
    // Drops only the record of the key report. Its last four keys, 0x06 to 0x09, are still carried
    // into bytes 4 to 7 of the reports that follow.
    mouse.ClearReports();
    // K, DPI_LEVEL, WHEEL_STATUS, MACRO_MODE2, DPI_SET, DPI_SET_EN, LED, DPI_SPEED,
    // WHEEL_SPEED, USB_SPEED, FIRE_TIME
    SetRecord({{41, 14, 15, 16, 39, 17}, 3, 1, 1, {0, 11, 7, 1}, {1, 0, 1, 0}, 2, 9, 0, 1, 300});

    ApplyConfiguration();

    // The mask {1, 0, 1, 0} gives bits 0 and 2, so 0x05, and replaces the carried 0x06 in byte 4
    // from the first DPI report on; bytes 5 to 7 stay carried. Level 3 makes byte 2 0x43, and
    // stage 1 with code 15 gives 0xF9. The fire time is divided by 8 with the remainder dropped:
    // 37 is 0x25.
    const std::vector<Bytes> expected = {
        {0x07, 0x10, 0x01, 0x00, 0x06, 0x07, 0x08, 0x09}, // user macro 1 -> reported to us
        {0x07, 0x10, 0x02, 0x0A, 0x06, 0x07, 0x08, 0x09}, // rate switch
        {0x07, 0x10, 0x03, 0x0B, 0x06, 0x07, 0x08, 0x09}, // DPI switches
        {0x07, 0x10, 0x05, 0x0C, 0x06, 0x07, 0x08, 0x09},
        {0x07, 0x10, 0x04, 0x00, 0x06, 0x07, 0x08, 0x09}, // calculator
        {0x07, 0x10, 0x06, 0x0D, 0x06, 0x07, 0x08, 0x09},
        {0x07, 0x11, 0x01, 0x00, 0x06, 0x07, 0x08, 0x09},
        {0x07, 0x09, 0x43, 0x18, 0x05, 0x07, 0x08, 0x09}, // codes 1, 15, 9, 2; levels 0, 2 on
        {0x07, 0x09, 0x43, 0xF9, 0x05, 0x07, 0x08, 0x09},
        {0x07, 0x09, 0x43, 0x9A, 0x05, 0x07, 0x08, 0x09},
        {0x07, 0x09, 0x43, 0x2B, 0x05, 0x07, 0x08, 0x09},
        {0x07, 0x13, 0x7F, 0x16, 0x05, 0x07, 0x08, 0x09},
        {0x07, 0x12, 0x00, 0x25, 0, 0, 0, 0}, // 300 / 8 = 37
    };
    EXPECT_EQ(mouse.ReportBytes(), expected);
    // Functions 15 and 16, on K[2] and K[3], mark a DPI button. Function 17 on K[5] does not,
    // although it too is sent with a code of its own.
    EXPECT_EQ(Flags(g_bDpiButton), (std::array<bool, 6>{false, false, true, true, false, false}));
    EXPECT_EQ(Flags(g_bRateButton), (std::array<bool, 6>{false, true, false, false, false, false}));
    EXPECT_EQ(g_AppliedDpiCode, (std::array<uint8_t, 4>{1, 15, 9, 2}));
    EXPECT_EQ(g_nAppliedLedStatus, 2);
    // The pointer speed set is twice DPI_SPEED, here 9 to 18, and the lines per wheel step are
    // WHEEL_SPEED plus one, here 0 to 1.
    EXPECT_EQ(settings.Sets(), (std::vector<FakeMouseSettings::Set>{{Setting::PointerSpeed, 18},
                                                                    {Setting::WheelScrollLines, 1}}));
}

TEST_F(ApplyConfigurationTest, ReApply_ButtonReportsCarryZerosLeftByFireTimeAndFlagsFollow)
{
    const uint8_t keys[6] = {0x04, 0x05, 0x06, 0x07, 0x08, 0x09};
    // Leaves non-zero bytes behind, so that the zeros checked after the second apply can only come
    // from the fire-time report that ended the first one.
    SendKeyState(keys);
    g_Config.K[2] = 14;
    ApplyConfiguration();
    EXPECT_TRUE(g_bRateButton[2]);
    EXPECT_FALSE(g_bDpiButton[2]);

    mouse.ClearReports();
    // Back to an ordinary function: an apply has to clear the rate flag that the previous one set,
    // not just add new flags.
    g_Config.K[2] = 1;
    ApplyConfiguration();

    const auto sent = mouse.ReportBytes();
    ASSERT_EQ(sent.size(), 13u);
    EXPECT_EQ(sent[0], (Bytes{0x07, 0x10, 0x01, 0x01, 0, 0, 0, 0}));
    EXPECT_EQ(sent[2], (Bytes{0x07, 0x10, 0x03, 0x01, 0, 0, 0, 0}));
    EXPECT_EQ(Flags(g_bRateButton), (std::array<bool, 6>{}));
    EXPECT_EQ(Flags(g_bDpiButton), (std::array<bool, 6>{false, false, false, false, false, true}));
}

// Init.CurConfig, then Config6, then the reports, then the profile's own section.
TEST_F(ApplyConfigurationTest, FilesAreWrittenAroundTheSends)
{
    // Any profile but the fixture's 1, so that the saved number and the section name show that
    // CurConfig was used.
    CurConfig = 3;
    g_Config.FIRE_TIME = 120;
    struct Seen {
        std::string curConfig, appliedFireTime, profileFireTime;
        std::size_t settingsSets;
        int repaints;
    };
    std::vector<Seen> seen;
    // Runs during each send and looks at the file, the settings and the repaints at that moment,
    // which is how the order of writes and sends becomes visible.
    mouse.OnSend([&](const RecordingTransport::SentReport&) {
        seen.push_back({Ini("Init", "CurConfig"), Ini("Config6", "FIRE_TIME"), Ini("Config3", "FIRE_TIME"),
                        settings.Sets().size(), host.repaints.load()});
    });

    ApplyConfiguration();

    ASSERT_EQ(seen.size(), 13u);
    for (const Seen& s : seen) {
        EXPECT_EQ(s.curConfig, "3");
        EXPECT_EQ(s.appliedFireTime, "120");
        // Still empty at each of the 13 sends: the profile's own section is saved only after the
        // last report.
        EXPECT_EQ(s.profileFireTime, "");
    }
    // Repaint and system settings come between the LED and the fire-time report.
    EXPECT_EQ(seen[11].repaints, 0);
    EXPECT_EQ(seen[11].settingsSets, 0u);
    EXPECT_EQ(seen[12].repaints, 1);
    EXPECT_EQ(seen[12].settingsSets, 2u);
    EXPECT_EQ(Ini("Config3", "FIRE_TIME"), "120");
    const std::string text = TempFolder::Read(ConfigPath());
    const auto init = text.find("[Init]"), applied = text.find("[Config6]"), profile = text.find("[Config3]");
    // Only `profile` needs this check. npos is the largest value, so a missing [Init] or [Config6]
    // already fails one of the two comparisons below.
    ASSERT_NE(profile, std::string::npos);
    EXPECT_LT(init, applied);
    EXPECT_LT(applied, profile);
}

// A mouse that is not there changes nothing on the wire; files, system settings,
// flags and the applied values are still updated.
TEST_F(ApplyConfigurationTest, WithoutMouse_WritesFilesAndSettingsButSendsNothing)
{
    // Both values a handle can have without a mouse: not opened yet, and failed to open.
    for (DeviceHandle handle : {HANDLE_NOT_OPENED, INVALID_HANDLE_VALUE}) {
        SCOPED_TRACE(handle);
        // The flags, the file and the recorded settings are cleared in each round, or the second
        // handle could pass on what the first left behind.
        ResetAppliedState();
        std::filesystem::remove(ConfigPath());
        settings.sets.clear();
        g_hFeatureDevice = handle;
        g_Config.K[1] = 16;
        g_Config.DPI_SPEED = 8;
        g_Config.WHEEL_SPEED = 2;
        CurConfig = 2;

        ApplyConfiguration();

        EXPECT_EQ(mouse.ReportCount(), 0u);
        EXPECT_EQ(Ini("Init", "CurConfig"), "2");
        EXPECT_EQ(Ini("Config6", "K1"), "16");
        EXPECT_EQ(Ini("Config2", "K1"), "16");
        EXPECT_TRUE(g_bDpiButton[1]);
        EXPECT_EQ(g_AppliedDpiCode, (std::array<uint8_t, 4>{4, 7, 11, 14}));
        // DPI_SPEED 8 is doubled to 16, and WHEEL_SPEED 2 gives 3 lines.
        EXPECT_EQ(settings.Sets(), (std::vector<FakeMouseSettings::Set>{{Setting::PointerSpeed, 16},
                                                                        {Setting::WheelScrollLines, 3}}));
    }
}

TEST_F(ApplyConfigurationTest, FailingGet_SkipsOnlyItsOwnSet)
{
    // The pointer speed and the wheel lines are each read before they are set. A failed read drops
    // that one set and leaves the other, and with both failing nothing is set.
    const struct {
        bool failSpeed, failLines;
        std::vector<FakeMouseSettings::Set> sets;
    } cases[] = {
        {true, false, {{Setting::WheelScrollLines, 3}}},
        {false, true, {{Setting::PointerSpeed, 8}}},
        {true, true, {}},
    };
    for (const auto& c : cases) {
        settings.sets.clear();
        // Both switches are assigned in every round, so a failure from the row before does not
        // linger.
        settings.failPointerSpeedGet = c.failSpeed;
        settings.failWheelLinesGet = c.failLines;
        ApplyConfiguration();
        EXPECT_EQ(settings.Sets(), c.sets);
    }
}

TEST_F(ApplyConfigurationTest, WithoutSettingsBackendOrWindow_StillSendsAndSaves)
{
    // Both seams may be null: an apply then leaves out the system settings and the repaint, but
    // still sends all 13 reports and writes the file.
    TheSeams().mouseSettings = nullptr;
    TheSeams().host = nullptr;
    ApplyConfiguration();
    EXPECT_EQ(mouse.ReportCount(), 13u);
    EXPECT_EQ(Ini("Config1", "FIRE_TIME"), "50");
}

} // namespace
