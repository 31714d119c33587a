// SPDX-License-Identifier: GPL-2.0-or-later
// The function-code table and the DPI and speed tables: what each code asks of the
// mouse and of the program.
#include <gtest/gtest.h>

#include <utility>

#include "config/FunctionCodes.h"

// The codes sit at the edges of the ranges: 21 and 30 for consumer keys, 31 and 38 for constant
// macros, 41 and 52 for user macros. Codes outside the table, such as 53 and -3, must ask for
// nothing.
TEST(FunctionCodesTest, DeviceFunctionFlagsAndActions)
{
    struct Case {
        int32_t code;
        uint8_t device;
        bool dpi, rate;
        HostAction action;
    };
    // From 11 to 17 the device function is the code less 4, so 11 gives 7 and 17 gives 13. Codes
    // handled only by the program send 0 to the device.
    const Case cases[] = {
        {0, 0, false, false, HostAction::None},      {1, 1, false, false, HostAction::None},
        {5, 5, false, false, HostAction::None},      {6, 6, true, false, HostAction::DpiSwitch},
        {7, 0, false, false, HostAction::None},      {10, 0, false, false, HostAction::None},
        {11, 7, false, false, HostAction::None},     {14, 10, false, true, HostAction::UsbSpeedSwitch},
        {15, 11, true, false, HostAction::DpiSwitch}, {16, 12, true, false, HostAction::DpiSwitch},
        {17, 13, false, false, HostAction::None},    {18, 0, false, false, HostAction::None},
        {21, 0, false, false, HostAction::ConsumerKey}, {30, 0, false, false, HostAction::ConsumerKey},
        {31, 0, false, false, HostAction::ConstMacro}, {38, 0, false, false, HostAction::ConstMacro},
        {39, 0, false, false, HostAction::RunCalculator}, {40, 0, false, false, HostAction::RunTerminal},
        {41, 0, false, false, HostAction::UserMacro}, {52, 0, false, false, HostAction::UserMacro},
        {53, 0, false, false, HostAction::None},     {-3, 0, false, false, HostAction::None},
    };
    for (const auto& c : cases) {
        const FunctionInfo info = FunctionInfoFor(c.code);
        EXPECT_EQ(info.deviceFunction, c.device) << c.code;
        EXPECT_EQ(info.setsDpiFlag, c.dpi) << c.code;
        EXPECT_EQ(info.setsRateFlag, c.rate) << c.code;
        EXPECT_EQ(info.action, c.action) << c.code;
    }
    // First and last consumer key, then 20, just below the range, which has no usage.
    EXPECT_EQ(ConsumerUsageForFunction(21), 0x0223);
    EXPECT_EQ(ConsumerUsageForFunction(30), 0x0192);
    EXPECT_EQ(ConsumerUsageForFunction(20), 0);
}

TEST(FunctionCodesTest, DpiAndSpeedTables)
{
    EXPECT_EQ(DpiForCode(8), 200); // not in the table
    EXPECT_EQ(DpiForCode(15), 4800);
    // A step outside the table falls back to code 1.
    EXPECT_EQ(DpiCodeForStep(99), 1);
    // The speed is twice the step, except that step 0 gives 1. Steps above 9 stay at 18.
    const std::pair<int, int> speeds[] = {{0, 1}, {1, 2}, {4, 8}, {8, 16}, {9, 18}, {200, 18}};
    for (auto [step, speed] : speeds)
        EXPECT_EQ(PointerSpeedForStep(step), speed) << step;
    // The number of lines is the step plus one.
    EXPECT_EQ(WheelLinesForStep(2), 3);
    EXPECT_EQ(WheelLinesForStep(9), 10);
}
