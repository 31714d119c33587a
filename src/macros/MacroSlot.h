// SPDX-License-Identifier: GPL-2.0-or-later
// The macro record and the two macro tables (user and constant). The layout is the one
// the macro files and the player rely on, so every offset is pinned below.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>

inline constexpr std::size_t MACRO_SLOT_SIZE = 1064;
inline constexpr int MACRO_NAME_UNITS = 20;       // UTF-16 units, terminator included
inline constexpr int MACRO_NAME_MAX_UNITS = 19;   // what a stored name may use
inline constexpr int MACRO_EVENT_CAPACITY = 255;
inline constexpr int MACRO_INSERT_LIMIT = 254;
inline constexpr uint16_t DEFAULT_EVENT_DELAY = 30;
inline constexpr int MACRO_TABLE_SLOTS = 13;
inline constexpr int MAX_USER_MACROS = 12;

inline constexpr uint8_t MACRO_EVENT_DOWN = 1;
inline constexpr uint8_t MACRO_EVENT_UP = 2;
inline constexpr uint8_t MACRO_MOUSE_LEFT = 240;
inline constexpr uint8_t MACRO_MOUSE_RIGHT = 241;
inline constexpr uint8_t MACRO_MOUSE_MIDDLE = 242;

struct MacroEvent {
    uint8_t code; // HID keyboard usage 1..239, or MACRO_MOUSE_*
    uint8_t type; // MACRO_EVENT_DOWN / MACRO_EVENT_UP
};

// Packed by construction: every member has alignment 1 or 2 and sits on an even offset.
// Multi-byte numbers are kept as explicit low/high bytes so the record means the same
// on any host and is never read as a misaligned word.
struct MacroSlot {
    char16_t szName[MACRO_NAME_UNITS]; // 0-terminated, the rest of the field is 0
    uint8_t bRepeat;                    // 0 play once, else use the repeat count
    uint8_t nRepeatLow;
    uint8_t nRepeatHigh;
    uint8_t nEventCount;                // 0..255
    MacroEvent Events[MACRO_EVENT_CAPACITY];
    uint8_t Delays[MACRO_EVENT_CAPACITY][2]; // ms after each event, low byte first

    uint16_t RepeatCount() const { return static_cast<uint16_t>(nRepeatHigh << 8 | nRepeatLow); }
    void SetRepeatCount(uint16_t count)
    {
        nRepeatLow = static_cast<uint8_t>(count & 0xFF);
        nRepeatHigh = static_cast<uint8_t>(count >> 8);
    }
    uint16_t Delay(int event) const
    {
        return static_cast<uint16_t>(Delays[event][1] << 8 | Delays[event][0]);
    }
    void SetDelay(int event, uint16_t ms)
    {
        Delays[event][0] = static_cast<uint8_t>(ms & 0xFF);
        Delays[event][1] = static_cast<uint8_t>(ms >> 8);
    }
};

static_assert(sizeof(MacroSlot) == MACRO_SLOT_SIZE);
static_assert(offsetof(MacroSlot, szName) == 0);
static_assert(offsetof(MacroSlot, bRepeat) == 40);
static_assert(offsetof(MacroSlot, nRepeatLow) == 41);
static_assert(offsetof(MacroSlot, nRepeatHigh) == 42);
static_assert(offsetof(MacroSlot, nEventCount) == 43);
static_assert(offsetof(MacroSlot, Events) == 44);
static_assert(sizeof(MacroEvent) == 2);
static_assert(offsetof(MacroSlot, Delays) == 554);

// The tables. Slot k of the user table is played for function code 41 + k, slot k of
// the constant table for 31 + k. Written on the window thread only.
extern MacroSlot g_UserMacros[MACRO_TABLE_SLOTS];
extern MacroSlot g_ConstMacros[MACRO_TABLE_SLOTS];
extern int16_t g_nMacroCount;      // user macros in use, 0..MAX_USER_MACROS
extern int32_t g_nCurMacro;        // selected user macro
extern int16_t g_nConstMacroCount; // constant macros loaded
extern std::filesystem::path g_strMacroFile; // the user macro file of the language

// An index inside either table (0..12).
inline bool IsMacroTableSlot(int slot) { return slot >= 0 && slot < MACRO_TABLE_SLOTS; }

// Sharing with the macro player: copy under a lock. The window thread holds the lock
// while it changes a slot (MacroTableGuard); the player takes a whole copy of the slot
// under the same lock when playback starts, so it never sees a half-edited slot and
// the window thread never waits longer than one 1064-byte copy.
using MacroTableGuard = std::unique_lock<std::mutex>;
MacroTableGuard LockMacroTables();
// Copies of a slot for the player; an index outside the table gives an empty slot.
MacroSlot CopyUserMacro(int slot);
MacroSlot CopyConstMacro(int slot);

// Back to program start: both tables zero, counts 0, no file. For tests.
void ResetMacroTables();
