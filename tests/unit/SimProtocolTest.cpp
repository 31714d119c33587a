// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "device/ReportNames.h"
#include "device/SimProtocol.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Kind = SimCommand::Kind;

struct CommandCase {
    const char* line;
    Kind kind;
    Bytes report;
};

TEST(SimProtocol, ControlLines_BecomeInputReportsPaddedToTheInputLength)
{
    const CommandCase cases[] = {
        {"input 06 F5 01", Kind::Input, {6, 245, 1, 0, 0, 0, 0, 0}},
        {"input 06 f5 80 00 00 00 00 09\r", Kind::Input, {6, 245, 0x80, 0, 0, 0, 0, 9}},
        {"press 245", Kind::Input, {6, 245, 1, 0, 0, 0, 0, 0}},
        {"press 241 2", Kind::Input, {6, 241, 2, 0, 0, 0, 0, 0}},
        {"  release   246 ", Kind::Input, {6, 246, 0x80, 0, 0, 0, 0, 0}},
        {"unplug", Kind::Unplug, {}},
        {"plug", Kind::Plug, {}},
        {"deny\r", Kind::Deny, {}},
        {" allow ", Kind::Allow, {}},
        {"", Kind::Nothing, {}},
    };
    for (const auto& c : cases) {
        const SimCommand command = ParseSimCommand(c.line, 8);
        EXPECT_EQ(command.kind, c.kind) << c.line << ": " << command.error;
        EXPECT_EQ(command.report, c.report) << c.line;
    }
}

TEST(SimProtocol, MalformedLines_AreInvalidWithAReason)
{
    const std::pair<const char*, const char*> cases[] = {
        {"input", "input needs at least one byte"},
        {"input 6 F5", "bad hex byte '6'"},
        {"input 06 G5", "bad hex byte 'G5'"},
        {"input 06 F5 01 00 00 00 00 00 00", "report longer than 8 bytes"},
        {"press", "usage: press <code> [<value>]"},
        {"press 256", "bad code '256' (decimal 0..255)"},
        {"press 245 -1", "bad value '-1' (decimal 0..255)"},
        {"press 0xF5", "bad code '0xF5' (decimal 0..255)"},
        {"release 245 1", "usage: release <code>"},
        {"unplug now", "usage: unplug"},
        {"plug 1", "usage: plug"},
        {"allow all", "usage: allow"},
        {"feature 10 07 10", "unknown command 'feature'"},
        {"pr\x1b[2Jess", "unknown command 'pr?[2Jess'"},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "unknown command 'aaaaaaaaaaaaaaaaaaaaaaaa...'"},
    };
    for (const auto& [line, error] : cases) {
        const SimCommand command = ParseSimCommand(line, 8);
        EXPECT_EQ(command.kind, Kind::Invalid) << line;
        EXPECT_EQ(command.error, error) << line;
        EXPECT_TRUE(command.report.empty()) << line;
    }
}

TEST(SimProtocol, FeatureLine_CarriesTimeAndEveryByte)
{
    const Bytes report = {0x07, 0x10, 0x05, 0x00, 0xAB, 0, 0, 0x0F};
    EXPECT_EQ(FeatureLine(1234, report.data(), report.size()), "feature 1234 07 10 05 00 AB 00 00 0F");
}

TEST(ReportNames, EachCommandIsNamedWithItsFields)
{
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
    EXPECT_EQ(DescribeSimLine("feature 1500 07 10 05 00 00 00 00 00"), "     1.500 ms  BUTTON_FUNCTION button=5 function=0");
    EXPECT_EQ(DescribeSimLine("pointer-speed 10"), "pointer-speed 10");
    EXPECT_EQ(DescribeSimLine("feature x 07"), "feature x 07");
    EXPECT_EQ(DescribeSimLine("feature 1 07 1"), "feature 1 07 1");
    EXPECT_EQ(DescribeSimLine("error bad"), "error bad");
}

} // namespace
