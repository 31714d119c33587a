// SPDX-License-Identifier: GPL-2.0-or-later
// Recording a user macro from key messages: the slot is rewritten from scratch under its
// name, each press or release becomes an event, and the time between two events becomes
// the delay of the first. Key messages carry Windows message numbers and virtual-key
// codes, whatever the platform delivered them as. Window thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "macros/RecordingState.h"

inline constexpr uint32_t WM_KEYDOWN = 0x0100;
inline constexpr uint32_t WM_KEYUP = 0x0101;
inline constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
inline constexpr uint32_t WM_SYSKEYUP = 0x0105;

inline bool IsKeyPressMessage(uint32_t message) { return message == WM_KEYDOWN || message == WM_SYSKEYDOWN; }

// Starts a recording into user slot `slot` (0..MAX_USER_MACROS-1): nothing held, counters
// 0, the slot cleared and named, played once with count 1, and selected. The slot's
// event count stays 0 until EndRecording, so the player never plays a half recording.
// False (and nothing changed) for a slot outside the user table.
bool BeginRecording(int slot, std::u16string_view name);
// Publishes the recorded events: the slot's event count becomes g_nRecordedEvents.
void EndRecording();

// Looks at one key message while recording. Key repeats (the same message again, or a
// press of a key already held), events past 216, presses past 108, a tenth held key and
// releases of keys whose press was not recorded are dropped.
// A recorded event is written into the slot, addEventLines(slot, event) shows it, and
// true comes back.
// stampMs is when the key happened by the event's own clock (the display server's time
// stamp, wrapping at 2^32 ms); the delays then measure the user's timing, not how late
// the window got to each key. 0 (no stamp): the time of day at the call counts.
bool RecordKeyMessage(KeyMessage message, const std::function<void(int macro, int event)>& addEventLines,
                      uint32_t stampMs = 0);

// Milliseconds since the last recorded event, by the UTC time of day: a midnight in
// between is bridged, and the result is capped at 65535 (what a delay can hold).
int32_t ElapsedMs();
// The same for a given time of day in ms (0..86,399,999).
int32_t ElapsedMsAt(int32_t timeOfDayMs);
