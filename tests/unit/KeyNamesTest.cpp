// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <set>

#include "macros/KeyNames.h"

namespace {

// Checks the texts of the macro event list and the arithmetic behind its lines. Codes become
// names, names become event lines with an arrow for the direction, and delays become lines that
// can be read back into numbers. Events and delays alternate in the list, so a line number alone
// tells which event it belongs to and whether it shows a delay.
TEST(KeyNamesTest, UsageName_NamedCodes)
{
    const std::pair<int, const char*> cases[] = {
        {4, "A"}, {29, "Z"}, {30, "1"}, {38, "9"}, {39, "0"}, {40, "RETURN"}, {44, "SPACE"},
        {45, "-"}, {46, "+"}, {47, "[{"}, {48, "]}"}, {49, "\\|"}, {50, "`~"}, {51, ";:"},
        {52, " ' "}, {54, ","}, {55, "."}, {56, "/?"}, {57, "CAPITAL"}, {58, "F1"}, {69, "F12"},
        {70, "SNAPSHOT"}, {78, "NEXT"}, {82, "UP"}, {87, "ADD"}, {89, "NUMPAD1"}, {97, "NUMPAD9"},
        {98, "NUMPAD0"}, {99, "DECIMAL"}, {101, "APPS"}, {104, "F13"}, {115, "F24"},
        {118, "MENU"}, {119, "SELECT"}, {156, "CLEAR"}, {159, "SEPARATOR"}, {224, "LCONTROL"},
        {227, "LWIN"}, {231, "RWIN"}, {240, "L-KEY"}, {241, "R-KEY"}, {242, "M-KEY"},
    };
    for (auto [code, name] : cases)
        EXPECT_EQ(UsageName(static_cast<uint8_t>(code)), name) << code;
}

TEST(KeyNamesTest, UsageName_EveryOtherCodeIsNonAvailable)
{
    // Together with the ranges below this makes 132 codes without a name, which leaves 124 that
    // must have one.
    std::set<int> unnamed{0, 1, 2, 3, 53, 88, 100, 102, 103, 157, 158};
    for (int c = 120; c <= 155; ++c) unnamed.insert(c);
    for (int c = 160; c <= 223; ++c) unnamed.insert(c);
    for (int c = 232; c <= 239; ++c) unnamed.insert(c);
    for (int c = 243; c <= 255; ++c) unnamed.insert(c);
    for (int code = 0; code < 256; ++code) {
        const std::string name = UsageName(static_cast<uint8_t>(code));
        // Comparing the two conditions catches both mistakes, a name where none belongs and a
        // missing one.
        EXPECT_EQ(name == "NON-AVAILABLE", unnamed.count(code) == 1) << code << " " << name;
    }
}

TEST(KeyNamesTest, EventAndDelayLineTexts)
{
    // Type 1 gives the down arrow and type 2 the up arrow; other types, here 0 and 7, leave the
    // bare name.
    EXPECT_EQ(EventLineText(225, 1), "[\u2193]LSHIFT");
    EXPECT_EQ(EventLineText(4, 2), "[\u2191]A");
    EXPECT_EQ(EventLineText(4, 0), "A");
    EXPECT_EQ(EventLineText(240, 7), "L-KEY");
    EXPECT_EQ(DelayLineText(120), "    120ms");
    EXPECT_EQ(DelayLineText(0), "    0ms");
    EXPECT_EQ(DelayLineText(65535), "    65535ms");
}

TEST(KeyNamesTest, LineOrder_EventsOnEvenLinesDelaysBetween)
{
    EXPECT_EQ(EventListLineCount(0), 0);
    EXPECT_EQ(EventListLineCount(1), 1);
    // Delays stand only between events, so n events take 2n - 1 lines: 2 give 3. An empty list is
    // the exception with 0, not -1.
    EXPECT_EQ(EventListLineCount(2), 3);
    EXPECT_EQ(EventLineOf(3), 6);
    EXPECT_EQ(EventOfLine(6), 3);
    EXPECT_EQ(EventOfLine(7), 3); // the delay after event 3
    EXPECT_FALSE(IsDelayLine(6));
    EXPECT_TRUE(IsDelayLine(7));
}

TEST(KeyNamesTest, ReadDelayLine_NumberBeforeMs)
{
    // Reading skips leading spaces, takes a sign and digits, and stops at the first other
    // character, so "12ab34ms" gives 12. Text that does not begin with a number gives 0, and a
    // negative value is returned as it is.
    const std::pair<const char*, int> cases[] = {
        {"    250ms", 250}, {"250", 250}, {"ms", 0}, {"abc", 0}, {"", 0},
        {"  -20ms", -20}, {"+7ms", 7}, {"12ab34ms", 12}, {"ms250", 0}, {"  65535ms", 65535},
    };
    for (auto [text, value] : cases)
        EXPECT_EQ(ReadDelayLine(text), value) << text;
}

} // namespace
