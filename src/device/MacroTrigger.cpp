// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/MacroTrigger.h"

// The single pending trigger and the stop request, shared by two threads without a lock or a
// queue.
std::atomic<bool> g_bMacroActive{false};
std::atomic<uint8_t> g_nTriggerCode{0};
std::atomic<uint8_t> g_nTriggerValue{0};
std::atomic<bool> g_bMacroStop{false};

void ResetMacroTrigger()
{
    g_bMacroStop = false;
    g_bMacroActive = false;
    g_nTriggerCode = 0;
    g_nTriggerValue = 0;
}
