// What the macro page shows of a recording (see RecordingState.h).
#include "macros/RecordingState.h"

std::atomic<bool> g_bRecording{false};
int32_t g_nDownLines = 0;
int32_t g_nUpLines = 0;

void ResetRecordingState()
{
    g_bRecording = false;
    g_nDownLines = 0;
    g_nUpLines = 0;
}
