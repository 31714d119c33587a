#include "device/WorkerThreads.h"

#include <thread>

#include "device/InputReader.h"
#include "device/MacroPlayer.h"
#include "device/MacroTrigger.h"

void StartWorkerThreads()
{
    ResetMacroTrigger();
    std::thread(InputReportThread).detach();
    std::thread(MacroPlayerThread).detach();
}
