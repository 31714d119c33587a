// SPDX-License-Identifier: GPL-2.0-or-later
// KdeMouseSettings: the pointer speed of a KDE Plasma desktop, set on every pointer device
// KWin offers through its input-device D-Bus interface (pointerAcceleration, -1..1).
// Plasma's wheel scroll lines reach only applications built on KDE's own libraries, not
// the others, so that get fails and callers leave it alone.
#pragma once

#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <mutex>
#include <optional>

#include "platform/session/SessionBus.h"
#include "seams/SystemMouseSettings.h"

class KdeMouseSettings final : public SystemMouseSettings {
public:
    // Every call waits at most this long for KWin: no answer is a failed get, so a hung
    // compositor never holds up the start.
    static constexpr int CALL_TIMEOUT_MS = 200;

    // Talks to KWin on bus (the session bus unless a test brings its own; none where the
    // session bus did not answer its probe). Where KWin does not answer (X11 sessions,
    // other desktops) every get fails.
    explicit KdeMouseSettings(const QDBusConnection& bus = SessionBusIfAnswering());

    bool GetPointerSpeed(int& speed) override;
    bool SetPointerSpeed(int speed) override;
    bool GetWheelScrollLines(int& lines) override;
    bool SetWheelScrollLines(int lines) override;
    // The first pointer's own acceleration (the value every pointer gets from a set).
    std::string SavePointerSpeed() override;
    bool RestorePointerSpeed(const std::string& saved) override;
    std::string Name() const override { return "Kde"; }

private:
    bool SetAcceleration(double acceleration); // under m_mutex
    // Object paths of the devices that are pointers and have an adjustable acceleration,
    // with the first one's acceleration; nothing when KWin does not answer.
    struct Pointers {
        QStringList paths;
        double firstAcceleration = 0;
    };
    std::optional<Pointers> FindPointers();

    QDBusConnection m_bus;
    std::mutex m_mutex; // one apply at a time sees a consistent device list
};
