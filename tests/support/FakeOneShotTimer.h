// SPDX-License-Identifier: GPL-2.0-or-later
// FakeOneShotTimer: the one-shot timer seam on virtual time. A test advances the time;
// the timer fires when its wait is over, as an event loop would. It records every start.
#pragma once

#include <chrono>
#include <functional>
#include <utility>
#include <vector>

#include "seams/OneShotTimer.h"

class FakeOneShotTimer : public OneShotTimer {
public:
    void Start(std::chrono::milliseconds delay, std::function<void()> due) override
    {
        m_due = std::move(due);
        m_deadline = now + delay;
        m_running = true;
        starts.push_back(delay);
    }
    void Stop() override { m_running = false; }
    bool IsRunning() const override { return m_running; }

    // Virtual time passes; a wait that ends within it fires (once).
    void Advance(std::chrono::milliseconds d)
    {
        now += d;
        if (m_running && now >= m_deadline) {
            m_running = false;
            const std::function<void()> due = m_due;
            due();
        }
    }

    std::chrono::milliseconds now{0};
    std::vector<std::chrono::milliseconds> starts;

private:
    std::function<void()> m_due;
    std::chrono::milliseconds m_deadline{0};
    bool m_running = false;
};
