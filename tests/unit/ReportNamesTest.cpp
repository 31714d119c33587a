// SPDX-License-Identifier: GPL-2.0-or-later
// Feature reports and simulated-mouse lines decoded by command name, as the console
// prints them.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "device/ReportNames.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(ReportNames, EachCommandIsNamedWithItsFields)
{
    // Two-byte values have the high byte first: 1, 0 gives 256. In the mouse state a cleared bit
    // means held: 0xFA is 11111010, with bits 0 and 2 clear, so left and middle are down, and 0xFF
    // means none. The last rows cover the fallbacks. Length is judged before the command, so 07 10
    // 05 is SHORT although 0x10 is a known command.
    const std::pair<Bytes, const char*> cases[] = {
        {{7, 0x09, 0x41, 0x79, 0x0F, 0, 0, 0}, "DPI_STAGE level=1 code=7 enable=0xF current=1"},
        {{7, 0x10, 5, 0, 0, 0, 0, 0}, "BUTTON_FUNCTION button=5 function=0"},
        {{7, 0x11, 1, 0, 0, 0, 0, 0}, "WHEEL_STATUS status=1"},
        {{7, 0x12, 1, 0, 0, 0, 0, 0}, "FIRE_TIME value=256"},
        {{7, 0x13, 0x7F, 0x16, 0, 0, 0, 0}, "LED_STATUS code=6 mode=0x7F"},
        {{7, 0x15, 4, 0xE1, 0, 0, 0, 0}, "KEY_STATE 04 E1 00 00 00 00"},
        {{7, 0x16, 0, 0xFA, 0, 0, 0, 0}, "MOUSE_BUTTON_STATE state=FA held=left,middle"},
        {{7, 0x16, 0, 0xFF, 0, 0, 0, 0}, "MOUSE_BUTTON_STATE state=FF held=none"},
        {{7, 0x17, 0x00, 0xE9, 0, 0, 0, 0}, "CONSUMER_KEY usage=0x00E9"},
        {{7, 0x20, 0, 0, 0, 0, 0, 0}, "DRIVER_EXIT"},
        {{7, 0x42, 0, 0, 0, 0, 0, 0}, "UNKNOWN 07 42 00 00 00 00 00 00"},
        {{6, 0x10, 0, 0, 0, 0, 0, 0}, "REPORT 06 10 00 00 00 00 00 00"},
        {{7, 0x10, 5}, "SHORT 07 10 05"},
        {{}, "SHORT "},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(DescribeFeatureReport(bytes.data(), bytes.size()), text);
}

TEST(ReportNames, SimLines_FeatureDecodedOthersUnchanged)
{
    // The time is divided by 1000 and padded to ten characters, which keeps the columns aligned.
    EXPECT_EQ(DescribeSimLine("feature 1500 07 10 05 00 00 00 00 00"), "     1.500 ms  BUTTON_FUNCTION button=5 function=0");
    EXPECT_EQ(DescribeSimLine("pointer-speed 10"), "pointer-speed 10");
    // A time that is no number, or a byte of one digit as in the next case, returns the line whole
    // and not half decoded.
    EXPECT_EQ(DescribeSimLine("feature x 07"), "feature x 07");
    EXPECT_EQ(DescribeSimLine("feature 1 07 1"), "feature 1 07 1");
    EXPECT_EQ(DescribeSimLine("error bad"), "error bad");
}

} // namespace
