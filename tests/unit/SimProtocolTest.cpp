// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "device/SimProtocol.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Kind = SimCommand::Kind;

// One accepted control line with the kind and report it must parse to. The table loop compares the
// report for every kind, so the commands other than Kind::Input must leave it empty.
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
        // The 8 is the input report length: "press 241 2" yields 6, 241, 2 and then five zeros,
        // while a line that already names eight bytes gets no padding.
        const SimCommand command = ParseSimCommand(c.line, 8);
        EXPECT_EQ(command.kind, c.kind) << c.line << ": " << command.error;
        EXPECT_EQ(command.report, c.report) << c.line;
    }
}

TEST(SimProtocol, MalformedLines_AreInvalidWithAReason)
{
    // The second member is the whole error text, so rewording a message in the parser breaks this
    // table. Text echoed from the line is altered first: the escape byte shows as '?' and a long
    // command word is cut and ends in "...".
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
        // A refused line must leave no partial report behind, even for "input 06 G5", where the
        // first byte is good.
        EXPECT_TRUE(command.report.empty()) << line;
    }
}

TEST(SimProtocol, FeatureLine_CarriesTimeAndEveryByte)
{
    // Zero bytes inside the report must be printed like the others, and the time is decimal while
    // the bytes are two upper-case hex digits.
    const Bytes report = {0x07, 0x10, 0x05, 0x00, 0xAB, 0, 0, 0x0F};
    EXPECT_EQ(FeatureLine(1234, report.data(), report.size()), "feature 1234 07 10 05 00 AB 00 00 0F");
}

} // namespace
