// SPDX-License-Identifier: GPL-2.0-or-later
// X11MouseSettings: the desktop's pointer speed on an X server. The 1..20 scale is mapped
// onto libinput's "Accel Speed" of every pointer device that has it, or onto the core
// pointer acceleration where none does. X has no system-wide wheel scroll lines, so
// that get fails and callers leave it alone.
#pragma once

#include <mutex>
#include <string>

#include "platform/pointer/PointerSpeedMapping.h"
#include "seams/SystemMouseSettings.h"

struct _XDisplay;

class X11MouseSettings final : public SystemMouseSettings {
public:
    // Opens its own connection to displayName (empty: $DISPLAY). Without a display every
    // call fails, so nothing is ever set. Meant for the window thread.
    explicit X11MouseSettings(const std::string& displayName = {});
    ~X11MouseSettings() override;
    X11MouseSettings(const X11MouseSettings&) = delete;
    X11MouseSettings& operator=(const X11MouseSettings&) = delete;

    bool HasDisplay() const { return m_display != nullptr; }

    bool GetPointerSpeed(int& speed) override;
    bool SetPointerSpeed(int speed) override;
    bool GetWheelScrollLines(int& lines) override;
    bool SetWheelScrollLines(int lines) override;
    // "libinput <speed>" (the first device's, as the get reads) or "core <numerator>
    // <denominator> <threshold>": what `xset m 7/2 4` set comes back as it was.
    std::string SavePointerSpeed() override;
    bool RestorePointerSpeed(const std::string& saved) override;
    std::string Name() const override { return "X11"; }

private:
    // Sets libinput's speed on every device that has it. False when none has, or on an error.
    bool SetAccelSpeed(float accelSpeed);

    _XDisplay* m_display = nullptr;
    bool m_hasXInput2 = false;
    std::mutex m_mutex; // one request sequence at a time on the connection
};

// Where libinput's "Accel Speed" is missing: a core acceleration factor of s / 10; the
// reverse rounds and clamps to 1..20.
inline constexpr int CORE_ACCEL_DENOMINATOR = 10;
int PointerSpeedForCoreAcceleration(int numerator, int denominator);
