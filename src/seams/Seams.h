// SPDX-License-Identifier: GPL-2.0-or-later
// The outside world as the core reaches it. main() installs the real backends before
// the worker threads start; tests install fakes and call ResetSeams() afterwards.
// This stands where the original design called the operating system directly.
#pragma once

#include <atomic>

#include "seams/Host.h"
#include "seams/Clock.h"
#include "seams/MouseTransport.h"
#include "seams/SystemMouseSettings.h"

// Atomic because the worker threads read them for as long as the process runs, while
// tests install and reset fakes between cases; in the program they are set once
// before the threads start.
struct Seams {
    std::atomic<MouseTransport*> transport = nullptr;
    std::atomic<SystemMouseSettings*> mouseSettings = nullptr;
    std::atomic<Host*> host = nullptr;
    std::atomic<Clock*> clock = nullptr; // never null: defaults to the steady clock
};

Seams& TheSeams();
void ResetSeams();
