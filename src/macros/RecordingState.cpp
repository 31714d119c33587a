// SPDX-License-Identifier: GPL-2.0-or-later
// What the macro page shows of a recording (see RecordingState.h).
#include "macros/RecordingState.h"

#include <algorithm>

// The recorder writes most of these between key messages, and g_nRecordedEvents doubles as the
// index of the next event to write.
std::atomic<bool> g_bRecording{false};
int32_t g_nDownLines = 0;
int32_t g_nUpLines = 0;
int32_t g_nEventLine = 0;
int32_t g_nRecordMacro = 0;
int32_t g_nRecordedEvents = 0;
uint8_t g_HeldKeys[MAX_HELD_KEYS] = {};
int32_t g_nHeldKeys = 0;
KeyMessage g_LastKeyMessage;
int32_t g_nLastEventTime = 0;
std::optional<uint32_t> g_LastStamp;

// Goes further than BeginRecording, which leaves the last key message and the last event time as
// they were.
void ResetRecordingState()
{
    g_bRecording = false;
    g_nDownLines = 0;
    g_nUpLines = 0;
    g_nEventLine = 0;
    g_nRecordMacro = 0;
    g_nRecordedEvents = 0;
    std::fill(std::begin(g_HeldKeys), std::end(g_HeldKeys), uint8_t{0});
    g_nHeldKeys = 0;
    g_LastKeyMessage = {};
    g_nLastEventTime = 0;
    g_LastStamp.reset();
}
