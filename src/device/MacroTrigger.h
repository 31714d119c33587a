// SPDX-License-Identifier: GPL-2.0-or-later
// The hand-over between the input-report reader and the macro player: the accepted
// trigger and the stop request.
#pragma once

#include <atomic>
#include <cstdint>

// Set by the reader when it accepts a trigger, cleared by the player when it is done
// with it. The reader stores code and value first and then sets the flag with release
// ordering; the player waits on the flag (atomic wait, woken by the reader's notify)
// and reads code and value after seeing it set with acquire ordering.
extern std::atomic<bool> g_bMacroActive;
extern std::atomic<uint8_t> g_nTriggerCode;  // 241..246: 240 + physical button code
extern std::atomic<uint8_t> g_nTriggerValue; // byte 2 of the triggering report
// Stop request for the running macro: set by the reader, cleared by the player when it
// goes idle and by the reader as it accepts a trigger (a stop raised just as the
// player finished belongs to the macro before).
extern std::atomic<bool> g_bMacroStop;

// Both flags clear, code and value 0. Start-up and tests.
void ResetMacroTrigger();
