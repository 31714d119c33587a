// SPDX-License-Identifier: GPL-2.0-or-later
// The fixed tables that give the stored numbers their meaning: function codes (the
// values of K0..K5), the buttons' device codes and default functions, and the DPI steps.
#pragma once

#include <array>
#include <cstdint>

#include "config/ProfileConfig.h"

enum FunctionCode : int32_t {
    FUNC_NONE = 0,
    FUNC_BUTTON1 = 1, // primary click: at least one button keeps it
    FUNC_BUTTON2 = 2,
    FUNC_BUTTON3 = 3,
    FUNC_BUTTON4 = 4,
    FUNC_BUTTON5 = 5,
    FUNC_BUTTON6 = 6, // the mouse switches DPI and reports the new level
    FUNC_DEVFN7 = 11,
    FUNC_DEVFN8 = 12,
    FUNC_DEVFN9 = 13,
    FUNC_DEVFN10 = 14, // the mouse switches its USB speed
    FUNC_DEVFN11 = 15,
    FUNC_DEVFN12 = 16,
    FUNC_DEVFN13 = 17,
    FUNC_CONSUMER_FIRST = 21,
    FUNC_CONSUMER_LAST = 30,
    FUNC_CONST_MACRO_FIRST = 31,
    FUNC_CONST_MACRO_LAST = 38,
    FUNC_RUN_CALC = 39,
    FUNC_RUN_CMD = 40,
    FUNC_USER_MACRO_FIRST = 41,
    FUNC_USER_MACRO_LAST = 52,
};
inline constexpr int32_t FUNCTION_CODE_MAX = FUNC_USER_MACRO_LAST;

// What the utility does when the mouse reports a press of a button carrying a code.
enum class HostAction : uint8_t {
    None,
    DpiSwitch,      // store the reported level in DPI_LEVEL and save it
    UsbSpeedSwitch, // advance USB_SPEED and save it
    ConsumerKey,    // send the consumer usage of the code
    ConstMacro,     // play constant macro (code - 31) once
    RunCalculator,
    RunTerminal,
    UserMacro,      // play user macro slot (code - 41) under MACRO_MODE2
};

struct FunctionInfo {
    uint8_t deviceFunction; // byte 3 of the button-assignment report
    bool setsDpiFlag;       // g_bDpiButton after an apply
    bool setsRateFlag;      // g_bRateButton after an apply
    HostAction action;
};

// Any int is accepted: codes outside 0..52 mean "device function 0, no host action".
FunctionInfo FunctionInfoFor(int32_t code);

// The consumer-page usage sent for codes 21..30; 0 for every other code.
uint16_t ConsumerUsageForFunction(int32_t code);

// Device code of each button slot 0..5 (K3 is physical 5, K4 is physical 4).
inline constexpr std::array<uint8_t, BUTTON_COUNT> PhysicalButtonCodes{1, 2, 3, 5, 4, 6};
inline constexpr std::array<int32_t, BUTTON_COUNT> DefaultButtonFunctions{1, 2, 3, 5, 4, 6};
// Built-in DPI step of each level 0..3: 800, 1600, 2400, 4000 DPI.
inline constexpr std::array<uint8_t, DPI_LEVEL_COUNT> DefaultDpiSteps{3, 6, 8, 10};

struct DpiStep {
    uint8_t deviceCode;
    int dpi;
};
inline constexpr std::array<DpiStep, DPI_STEP_COUNT> DpiStepTable{{
    {1, 200}, {2, 400}, {3, 600}, {4, 800}, {5, 1000}, {6, 1200},
    {7, 1600}, {9, 2000}, {11, 2400}, {13, 3200}, {14, 4000}, {15, 4800},
}};

// Device code of a DPI step; a step outside the table gives the first step's code.
uint8_t DpiCodeForStep(int step);
// The DPI shown for a device code; a code not in the table shows 200.
int DpiForCode(int deviceCode);


// System pointer speed (1..20 scale) for DPI_SPEED: 0 -> 1, 1..8 -> 2 x step, 9+ -> 18.
int PointerSpeedForStep(int dpiSpeed);
// Wheel scroll lines for WHEEL_SPEED: step + 1, taken modulo 256.
int WheelLinesForStep(int wheelSpeed);
