// SPDX-License-Identifier: GPL-2.0-or-later
#include "macros/KeyCodes.h"

#include <array>

namespace {

// Runs of consecutive codes on both sides are listed as their first pair and a length.
struct KeyRun {
    uint8_t virtualKey;
    uint8_t usage;
    uint8_t length;
};

constexpr KeyRun KeyRuns[] = {
    {8, 42, 2},     // BACK, TAB
    {12, 156, 1},   // CLEAR
    {13, 40, 1},    // RETURN
    {19, 72, 1},    // PAUSE
    {20, 57, 1},    // CAPITAL
    {27, 41, 1},    // ESCAPE
    {32, 44, 1},    // SPACE
    {33, 75, 1},    // PRIOR
    {34, 78, 1},    // NEXT
    {35, 77, 1},    // END
    {36, 74, 1},    // HOME
    {37, 80, 1},    // LEFT
    {38, 82, 1},    // UP
    {39, 79, 1},    // RIGHT
    {40, 81, 1},    // DOWN
    {41, 119, 1},   // SELECT
    {43, 116, 1},   // EXECUTE
    {44, 70, 1},    // SNAPSHOT
    {45, 73, 1},    // INSERT
    {46, 76, 1},    // DELETE
    {47, 117, 1},   // HELP
    {48, 39, 1},    // 0
    {49, 30, 9},    // 1..9
    {65, 4, 26},    // A..Z
    {91, 227, 1},   // LWIN
    {92, 231, 1},   // RWIN
    {93, 101, 1},   // APPS
    {96, 98, 1},    // NUMPAD0
    {97, 89, 9},    // NUMPAD1..9
    {106, 85, 1},   // MULTIPLY
    {107, 87, 1},   // ADD
    {108, 159, 1},  // SEPARATOR
    {109, 86, 1},   // SUBTRACT
    {110, 99, 1},   // DECIMAL
    {111, 84, 1},   // DIVIDE
    {112, 58, 12},  // F1..F12
    {124, 104, 12}, // F13..F24
    {144, 83, 1},   // NUMLOCK
    {145, 71, 1},   // SCROLL
    {160, 225, 1},  // LSHIFT
    {161, 229, 1},  // RSHIFT
    {162, 224, 1},  // LCONTROL
    {163, 228, 1},  // RCONTROL
    {164, 226, 1},  // LMENU
    {165, 230, 1},  // RMENU
    {186, 51, 1},   // OEM_1
    {187, 46, 1},   // OEM_PLUS
    {188, 54, 1},   // OEM_COMMA
    {189, 45, 1},   // OEM_MINUS
    {190, 55, 1},   // OEM_PERIOD
    {191, 56, 1},   // OEM_2
    {192, 50, 1},   // OEM_3: the grave-accent key is stored as 50, not 53
    {219, 47, 1},   // OEM_4
    {220, 49, 1},   // OEM_5
    {221, 48, 1},   // OEM_6
    {222, 52, 1},   // OEM_7
};

struct Tables {
    std::array<uint8_t, 256> toUsage{};
    std::array<uint8_t, 256> toVirtualKey{};
};

constexpr Tables BuildTables()
{
    Tables t;
    for (int i = 0; i < 256; ++i) {
        t.toUsage[i] = static_cast<uint8_t>(i);
        t.toVirtualKey[i] = static_cast<uint8_t>(i);
    }
    for (const KeyRun& run : KeyRuns) {
        for (int k = 0; k < run.length; ++k) {
            t.toUsage[run.virtualKey + k] = static_cast<uint8_t>(run.usage + k);
            t.toVirtualKey[run.usage + k] = static_cast<uint8_t>(run.virtualKey + k);
        }
    }
    return t;
}

constexpr Tables KeyTables = BuildTables();

} // namespace

uint8_t VirtualKeyToUsage(uint8_t virtualKey) { return KeyTables.toUsage[virtualKey]; }
uint8_t UsageToVirtualKey(uint8_t usage) { return KeyTables.toVirtualKey[usage]; }
