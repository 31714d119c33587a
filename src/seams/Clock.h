// SPDX-License-Identifier: GPL-2.0-or-later
// Clock: time for the macro player and the LED preview, so their schedules can be
// tested without real waiting. Schedules sleep until a deadline, so they never drift.
#pragma once

#include <chrono>
#include <thread>

class Clock {
public:
    using time_point = std::chrono::steady_clock::time_point;
    virtual ~Clock() = default;
    virtual time_point Now() = 0;
    virtual void SleepUntil(time_point deadline) = 0;
    void SleepFor(std::chrono::steady_clock::duration d) { SleepUntil(Now() + d); }
};

class SteadyClock final : public Clock {
public:
    time_point Now() override { return std::chrono::steady_clock::now(); }
    void SleepUntil(time_point deadline) override { std::this_thread::sleep_until(deadline); }
};
