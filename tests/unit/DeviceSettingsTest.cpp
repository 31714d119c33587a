// SPDX-License-Identifier: GPL-2.0-or-later
// The settings config.ini holds beside the profiles: device ids, commands, addresses and
// the notification switch, each with its documented default.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "config/DeviceSettings.h"
#include "config/IniFile.h"
#include "TempFolder.h"

namespace {

// Writes small config.ini files and checks what the device settings readers return for valid,
// malformed and missing values. Each reader takes the file path on every call, so a test can
// rewrite the file between cases without resetting anything else. Ids and the notification switch
// fall back to a default, while text settings come back whole or empty.
TEST(DeviceSettings, IdsAcceptHexOrDecimalAndFallBackOnAnythingElse)
{
    TempFolder folder;
    const auto file = folder / "config.ini";
    struct Case {
        const char* text; // nullptr: the key is missing
        uint16_t vendor;
    };
    // The whole text must be a number from 1 to 0xFFFF, apart from blanks around it. 0x10000 falls
    // back instead of wrapping to 0, and "12ab" is rejected instead of being read as 12.
    const Case cases[] = {
        {nullptr, 0x18F8}, {"0x046D", 0x046D}, {"0X046d", 0x046D}, {"1133", 1133},
        {"  0xFFFF ", 0xFFFF}, {"0x10000", 0x18F8}, {"65536", 0x18F8}, {"0", 0x18F8},
        {"0x", 0x18F8},    {"-5", 0x18F8},     {"12ab", 0x18F8},   {"mouse", 0x18F8},
    };
    for (const Case& c : cases) {
        // The section stays present with another key, so the null case tests a missing key and not
        // a missing section.
        TempFolder::Write(file, "[Settings]\nWebSiteUrl=x\n");
        if (c.text) {
            ASSERT_TRUE(WriteIniString(file, "Settings", "DeviceVendorId", c.text));
        }
        EXPECT_EQ(ReadDeviceVendorId(file), c.vendor) << (c.text ? c.text : "(missing)");
    }
    // Section and key names match whatever their case.
    TempFolder::Write(file, "[settings]\ndeviceproductid=0x1234\n");
    EXPECT_EQ(ReadDeviceProductId(file), 0x1234);
    EXPECT_EQ(ReadDeviceVendorId(folder / "missing.ini"), DEFAULT_DEVICE_VENDOR_ID);
    EXPECT_EQ(ReadDeviceProductId(folder / "missing.ini"), DEFAULT_DEVICE_PRODUCT_ID);
}

TEST(DeviceSettings, TextSettingsReadWholeOrEmpty)
{
    TempFolder folder;
    const auto file = folder / "config.ini";
    // Over 1000 characters, to show that text settings are not cut to a short buffer as the
    // profile numbers are.
    const std::string longUrl = "https://example.org/guide?" + std::string(1000, 'q');
    TempFolder::Write(file, "[Settings]\nWebSiteUrl=" + longUrl + "\nTerminalCommand = xterm -e sh \n");
    EXPECT_EQ(ReadSetting(file, kWebSiteUrlKey), longUrl);
    EXPECT_EQ(ReadSetting(file, kTerminalCommandKey), "xterm -e sh");
    EXPECT_EQ(ReadSetting(file, kCalculatorCommandKey), "");
}

TEST(DeviceSettings, NotificationsAreOnUnlessTurnedOff)
{
    TempFolder folder;
    const auto file = folder / "config.ini";
    // Only 0, off, false and no switch notifications off, ignoring case and surrounding blanks.
    // Everything else here, even an empty value, leaves them on.
    const std::pair<const char*, bool> cases[] = {
        {nullptr, true}, {"", true},   {"1", true},  {"yes", true},   {"0", false},
        {" 0 ", false},  {"Off", false}, {"FALSE", false}, {"no", false},
    };
    for (const auto& [text, on] : cases) {
        TempFolder::Write(file, "[Settings]\nWebSiteUrl=x\n");
        if (text) {
            ASSERT_TRUE(WriteIniString(file, "Settings", "Notifications", text));
        }
        EXPECT_EQ(ReadNotificationsOn(file), on) << (text ? text : "(missing)");
    }
    EXPECT_TRUE(ReadNotificationsOn(folder / "missing.ini"));
}

} // namespace
