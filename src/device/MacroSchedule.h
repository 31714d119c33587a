// The timetable of a playing macro: each wait ends at a deadline counted from the
// start, so send times and scheduler jitter do not add up over a long macro.
#pragma once

#include <algorithm>
#include <chrono>

#include "device/Clock.h"

class MacroSchedule {
public:
    explicit MacroSchedule(Clock& clock) : m_clock(clock), m_deadline(clock.Now()), m_woke(m_deadline) {}

    // Sleeps until the previous deadline plus d. After the thread was held up, the
    // timetable is caught up gradually: a gap is never cut by more than a third of its
    // delay, so a stall never turns into a burst of events the mouse may not tell apart.
    void Wait(std::chrono::steady_clock::duration d)
    {
        m_deadline += d;
        m_clock.SleepUntil(std::max(m_deadline, m_woke + d - d / 3));
        m_woke = m_clock.Now();
    }

private:
    Clock& m_clock;
    Clock::time_point m_deadline;
    Clock::time_point m_woke;
};
