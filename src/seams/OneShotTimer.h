// SPDX-License-Identifier: GPL-2.0-or-later
// OneShotTimer: a single-shot timer on the window thread's event loop, for logic that
// waits for news to settle. It runs only while started, so a program that waits for
// nothing wakes for nothing. Tests fire it by hand.
#pragma once

#include <chrono>
#include <functional>

class OneShotTimer {
public:
    virtual ~OneShotTimer() = default;
    // Calls due once, delay from now, on the window thread; a Start while it runs starts
    // the wait afresh with the new due.
    virtual void Start(std::chrono::milliseconds delay, std::function<void()> due) = 0;
    // Nothing is called (a call already due included).
    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;
};
