// SPDX-License-Identifier: GPL-2.0-or-later
// QtOneShotTimer: the one-shot timer seam on a QTimer of the window thread.
#pragma once

#include <QTimer>

#include "seams/OneShotTimer.h"

class QtOneShotTimer final : public OneShotTimer {
public:
    QtOneShotTimer();
    void Start(std::chrono::milliseconds delay, std::function<void()> due) override;
    void Stop() override;
    bool IsRunning() const override { return m_Timer.isActive(); }

private:
    QTimer m_Timer;
    std::function<void()> m_Due;
};
