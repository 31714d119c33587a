// SPDX-License-Identifier: GPL-2.0-or-later
// FakeClock: virtual time for the player and LED preview tests. Now() is the virtual
// time; SleepUntil jumps to the deadline at once, records it, and calls the optional
// hook, which a test uses to inject input (a release, a stop) at a given moment.
// Single-threaded: use it from the thread that runs the code under test.
#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "seams/Clock.h"

class FakeClock : public Clock {
public:
    time_point Now() override { return m_now; }
    void SleepUntil(time_point deadline) override
    {
        if (deadline > m_now)
            m_now = deadline;
        ++sleeps;
        if (onSleep)
            onSleep(Elapsed());
    }

    // Virtual milliseconds since the clock was made.
    std::chrono::milliseconds Elapsed() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(m_now - kStart);
    }
    void Advance(std::chrono::milliseconds d) { m_now += d; }

    std::function<void(std::chrono::milliseconds now)> onSleep;
    int sleeps = 0;

private:
    static constexpr time_point kStart = time_point(std::chrono::hours(1));
    time_point m_now = kStart;
};
