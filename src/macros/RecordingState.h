// SPDX-License-Identifier: GPL-2.0-or-later
// What the macro page shows of a recording and what the recorder keeps between key
// messages: whether one is running, the press and release lines of the event list, the
// remembered event line, the slot being recorded and the keys held. All of it belongs
// to the window thread; painting reads the flag and the two counters.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

inline constexpr int MAX_RECORDED_EVENTS = 216;
inline constexpr int MAX_RECORDED_PRESSES = 108;
inline constexpr int MAX_HELD_KEYS = 9;

extern std::atomic<bool> g_bRecording;
extern int32_t g_nDownLines; // key-press lines in the event list
extern int32_t g_nUpLines;   // key-release lines in the event list
// The event-list line the list selects when it is rebuilt (and that the event commands
// act on).
extern int32_t g_nEventLine;

// The recorder's own state.
extern int32_t g_nRecordMacro;     // user slot being recorded
extern int32_t g_nRecordedEvents;  // events recorded so far
extern uint8_t g_HeldKeys[MAX_HELD_KEYS]; // virtual keys pressed and not yet released
extern int32_t g_nHeldKeys;
// The last key message looked at (message and virtual key); it survives recordings, so
// a key still repeating from the previous recording is not taken as a new press.
struct KeyMessage {
    uint32_t message = 0;
    uint32_t wParam = 0;
    bool operator==(const KeyMessage&) const = default;
};
extern KeyMessage g_LastKeyMessage;
// Time of day (UTC, ms) of the last recorded event; not reset between recordings.
extern int32_t g_nLastEventTime;
// The last recorded event's own time stamp (the display server's, ms), while the events
// of this recording carry one.
extern std::optional<uint32_t> g_LastStamp;

// Not recording, no lines, nothing held. For tests.
void ResetRecordingState();
