// The outside world as the core reaches it. main() installs the real backends before
// the worker threads start; tests install fakes and call ResetSeams() afterwards.
// This stands where the original design called the operating system directly.
#pragma once

#include "app/Host.h"
#include "device/Clock.h"
#include "device/MouseTransport.h"
#include "device/SystemMouseSettings.h"

struct Seams {
    MouseTransport* transport = nullptr;
    SystemMouseSettings* mouseSettings = nullptr;
    Host* host = nullptr;
    Clock* clock = nullptr; // never null: defaults to the steady clock
};

Seams& TheSeams();
void ResetSeams();
