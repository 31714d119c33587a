// What the macro page shows of a recording: whether one is running, and how many press
// and release lines the event list holds. The recorder and the event list write these;
// the advanced page's painting reads them.
#pragma once

#include <atomic>
#include <cstdint>

extern std::atomic<bool> g_bRecording;
extern int32_t g_nDownLines; // key-press lines in the event list
extern int32_t g_nUpLines;   // key-release lines in the event list

// Not recording, no lines. For tests.
void ResetRecordingState();
