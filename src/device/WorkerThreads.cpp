// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/WorkerThreads.h"

#include <mutex>
#include <thread>

#include "device/InputReader.h"
#include "device/MacroPlayer.h"
#include "device/MacroTrigger.h"

void StartWorkerThreads()
{
    // A second pair would read the same reports and play every macro twice.
    static std::once_flag started;
    std::call_once(started, [] {
        ResetMacroTrigger();
        std::thread(InputReportThread).detach();
        std::thread(MacroPlayerThread).detach();
    });
}
