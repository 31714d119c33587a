// SPDX-License-Identifier: GPL-2.0-or-later
// PollUntil: asks again and again, a step apart, until the answer is yes or the time is
// up, for what a test can only look at (a file, a screen, another program's windows).
#pragma once

#include <chrono>
#include <thread>

// True when done() said so within timeout; it is asked once more at the end.
template <class Done>
bool PollUntil(Done done, std::chrono::milliseconds timeout, std::chrono::milliseconds step)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(step);
    }
    return true;
}
