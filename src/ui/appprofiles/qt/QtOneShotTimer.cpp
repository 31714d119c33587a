// SPDX-License-Identifier: GPL-2.0-or-later
// The one-shot timer seam on Qt (see QtOneShotTimer.h).
#include "ui/appprofiles/qt/QtOneShotTimer.h"

#include <utility>

QtOneShotTimer::QtOneShotTimer()
{
    m_Timer.setSingleShot(true);
    // A coarse timer may fire up to 5 % late, and waits of a few milliseconds are what
    // it is for.
    m_Timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_Timer, &QTimer::timeout, [this] {
        // The call may start the timer again: it gets its own copy.
        const std::function<void()> due = m_Due;
        if (due)
            due();
    });
}

void QtOneShotTimer::Start(std::chrono::milliseconds delay, std::function<void()> due)
{
    m_Due = std::move(due);
    m_Timer.start(delay);
}

void QtOneShotTimer::Stop() { m_Timer.stop(); }
