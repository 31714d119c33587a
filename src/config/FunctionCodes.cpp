// SPDX-License-Identifier: GPL-2.0-or-later
#include "config/FunctionCodes.h"

namespace {

// Translates the numbers stored in a profile into what the mouse and the host act on: a function
// code becomes a device function, flags and a host action, while DPI, pointer and wheel steps
// become codes or amounts. The functions only read constant tables and their argument, so they
// need no call order or locking. Codes and steps outside the tables get a fixed fallback, not an
// error.
constexpr uint16_t ConsumerUsages[] = {
    0x0223, // 21 AC Home
    0x0183, // 22 AL Consumer Control Configuration
    0x018A, // 23 AL Email Reader
    0x00E9, // 24 Volume Increment
    0x00EA, // 25 Volume Decrement
    0x00B6, // 26 Scan Previous Track
    0x00B5, // 27 Scan Next Track
    0x00E2, // 28 Mute
    0x00CD, // 29 Play/Pause
    0x0192, // 30 AL Calculator
};
// ConsumerUsageForFunction indexes by code alone, so a table shorter than the code range would be
// read past its end.
static_assert(std::size(ConsumerUsages) == FUNC_CONSUMER_LAST - FUNC_CONSUMER_FIRST + 1);

} // namespace

FunctionInfo FunctionInfoFor(int32_t code)
{
    if (code >= 0 && code <= 5)
        return {static_cast<uint8_t>(code), false, false, HostAction::None};
    switch (code) {
    case FUNC_BUTTON6: return {6, true, false, HostAction::DpiSwitch};
    case FUNC_DEVFN7: return {7, false, false, HostAction::None};
    case FUNC_DEVFN8: return {8, false, false, HostAction::None};
    case FUNC_DEVFN9: return {9, false, false, HostAction::None};
    case FUNC_DEVFN10: return {10, false, true, HostAction::UsbSpeedSwitch};
    case FUNC_DEVFN11: return {11, true, false, HostAction::DpiSwitch};
    case FUNC_DEVFN12: return {12, true, false, HostAction::DpiSwitch};
    case FUNC_DEVFN13: return {13, false, false, HostAction::None};
    case FUNC_RUN_CALC: return {0, false, false, HostAction::RunCalculator};
    case FUNC_RUN_CMD: return {0, false, false, HostAction::RunTerminal};
    default: break;
    }
    // The mouse gets device function 0 for these ranges; the host action carries the meaning.
    if (code >= FUNC_CONSUMER_FIRST && code <= FUNC_CONSUMER_LAST)
        return {0, false, false, HostAction::ConsumerKey};
    if (code >= FUNC_CONST_MACRO_FIRST && code <= FUNC_CONST_MACRO_LAST)
        return {0, false, false, HostAction::ConstMacro};
    if (code >= FUNC_USER_MACRO_FIRST && code <= FUNC_USER_MACRO_LAST)
        return {0, false, false, HostAction::UserMacro};
    return {0, false, false, HostAction::None}; // 7..10, 18..20, 53 and above
}

uint16_t ConsumerUsageForFunction(int32_t code)
{
    if (code < FUNC_CONSUMER_FIRST || code > FUNC_CONSUMER_LAST)
        return 0;
    // Code 24 gives index 3, usage 0x00E9.
    return ConsumerUsages[code - FUNC_CONSUMER_FIRST];
}

uint8_t DpiCodeForStep(int step)
{
    if (step < 0 || step >= DPI_STEP_COUNT)
        return DpiStepTable[0].deviceCode;
    return DpiStepTable[step].deviceCode;
}

int DpiForCode(int deviceCode)
{
    // Device codes skip 8, 10 and 12, so they cannot serve as indexes: code 9 sits at index 7 and
    // gives 2000.
    for (const DpiStep& s : DpiStepTable)
        if (s.deviceCode == deviceCode)
            return s.dpi;
    return 200;
}

int PointerSpeedForStep(int dpiSpeed)
{
    if (dpiSpeed <= 0)
        return 1;
    // Without this cap, step 11 would give 22, beyond the 1..20 scale.
    if (dpiSpeed >= 9)
        return 18;
    return 2 * dpiSpeed;
}

// Step 2 gives 3 lines; step 255 wraps to 0.
int WheelLinesForStep(int wheelSpeed) { return (wheelSpeed + 1) % 256; }
