// SPDX-License-Identifier: GPL-2.0-or-later
// The timetable of a playing macro: each wait ends at a deadline counted from the
// start, so send times and scheduler jitter do not add up over a long macro.
#pragma once

#include <algorithm>
#include <chrono>

#include "seams/Clock.h"

class MacroSchedule {
public:
    explicit MacroSchedule(Clock& clock) : m_clock(clock), m_deadline(clock.Now()), m_woke(m_deadline) {}

    // Sleeps until the previous deadline plus d. After the thread was held up, the
    // timetable is caught up gradually: a gap is never cut by more than a third of its
    // delay, nor below the 15 ms the mouse needs to tell two events apart, so a stall
    // never turns into a burst.
    void Wait(std::chrono::steady_clock::duration d)
    {
        m_deadline += d;
        const std::chrono::steady_clock::duration shortest =
            std::max<std::chrono::steady_clock::duration>(d - d / 3, std::min<std::chrono::steady_clock::duration>(d, MIN_GAP));
        m_clock.SleepUntil(std::max(m_deadline, m_woke + shortest));
        m_woke = m_clock.Now();
    }

private:
    static constexpr std::chrono::milliseconds MIN_GAP{15};

    Clock& m_clock;
    Clock::time_point m_deadline;
    Clock::time_point m_woke;
};
