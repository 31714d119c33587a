// The timetable of a playing macro: each wait ends at a deadline counted from the
// start, so send times and scheduler jitter do not add up over a long macro.
#pragma once

#include <chrono>

#include "device/Clock.h"

class MacroSchedule {
public:
    explicit MacroSchedule(Clock& clock) : m_clock(clock), m_deadline(clock.Now()) {}

    // Sleeps until the previous deadline plus d. When the thread wakes more than
    // LATE_RESYNC after its deadline (it was held up), the timetable restarts from the
    // wake-up, so the next event still gets its full delay instead of a burst.
    void Wait(std::chrono::steady_clock::duration d)
    {
        m_deadline += d;
        m_clock.SleepUntil(m_deadline);
        const Clock::time_point woke = m_clock.Now();
        if (woke - m_deadline > LATE_RESYNC)
            m_deadline = woke;
    }

    static constexpr std::chrono::milliseconds LATE_RESYNC{2};

private:
    Clock& m_clock;
    Clock::time_point m_deadline;
};
