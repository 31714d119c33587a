// SPDX-License-Identifier: GPL-2.0-or-later
// The macro player: carries out the function of a button the mouse reported (macros,
// media keys, program launches) and mirrors the mouse's DPI and report-rate switches.
#pragma once

#include <cstdint>

#include "macros/MacroSlot.h"

inline constexpr int KEY_STATE_SLOTS = 6;
inline constexpr int HOLD_MODE_PASSES = 10000;

// Held input sent with each state report. Player thread only (and tests).
// g_KeyState: key usages, 0 = empty, filled from slot 0 without gaps.
// g_MouseButtonState: active low, bit 0 left, bit 1 right, bit 2 middle; starts 0xFF.
extern uint8_t g_KeyState[KEY_STATE_SLOTS];
extern uint8_t g_MouseButtonState;

// One event into the held state, then the matching report. A key press goes into the
// first empty slot (dropped when all six are taken; a held key is added again), a key
// release leaves through RemoveKeyFromState; codes 240..242 are mouse buttons, higher
// codes have no bit. Any type other than press/release changes nothing but still sends.
void SendMacroEvent(uint8_t code, uint8_t type);
// Removes the first slot holding code and closes the gap; slot 5 becomes empty.
void RemoveKeyFromState(uint8_t code);
// Waits 10 ms, releases all mouse buttons (one report), waits 10 ms, releases all keys
// (one report).
void ReleaseAllKeys();

// Plays a slot: per pass every event followed by its delay (at least 15 ms), then
// ReleaseAllKeys. After each pass a stop request ends the playback. The waits follow
// a schedule against the clock seam, so a long macro does not drift.
void PlayMacro(const MacroSlot& slot, int passes);
// How many passes a user macro gets: 10000 in hold mode; in toggle mode 1, or the
// repeat count when the repeat switch is on (0 plays nothing).
int UserMacroPasses(const MacroSlot& slot, bool holdMode);

// Everything one accepted trigger does: for the button whose event code is code, the
// DPI / rate mirroring (saved to the profile the mouse has, see MouseState.h,
// and told to the Host) and then its function.
void PlayTrigger(uint8_t code, uint8_t value);
// One turn of the player: when a trigger is pending, carry it out; then clear both flags.
void MacroPlayerTurn();
// Thread procedure, never returns: sleeps until the reader raises a trigger.
void MacroPlayerThread();

// Held state back to nothing held. For tests.
void ResetMacroPlayer();
