// SPDX-License-Identifier: GPL-2.0-or-later
// GnomeMouseSettings: the pointer speed of a GNOME desktop (Wayland or X11), kept in its
// own setting org.gnome.desktop.peripherals.mouse "speed" (-1..1) through GSettings, so
// the compositor applies it to every mouse. GNOME has no wheel scroll lines setting, so
// that get fails and callers leave it alone.
#pragma once

#include <mutex>
#include <string>

#include "seams/SystemMouseSettings.h"

struct _GSettings;
struct _GSettingsSchemaKey;

class GnomeMouseSettings final : public SystemMouseSettings {
public:
    // Without the schema (not a GNOME system), with settings that are never stored (the
    // memory backend) or a session bus that does not answer, every get fails, so nothing
    // is ever set.
    GnomeMouseSettings();
    ~GnomeMouseSettings() override;
    GnomeMouseSettings(const GnomeMouseSettings&) = delete;
    GnomeMouseSettings& operator=(const GnomeMouseSettings&) = delete;

    // The get reads dconf's database file and never waits; the set waits up to 200 ms
    // until dconf-service has stored the value, and fails when it has not.
    bool GetPointerSpeed(int& speed) override;
    bool SetPointerSpeed(int speed) override;
    bool GetWheelScrollLines(int& lines) override;
    bool SetWheelScrollLines(int lines) override;
    // The key's own value, or "default" when the user never set it: the end then resets
    // it rather than writing GNOME's default into the user's database.
    std::string SavePointerSpeed() override;
    bool RestorePointerSpeed(const std::string& saved) override;
    std::string Name() const override { return "Gnome"; }

private:
    bool SetSpeed(double accelSpeed); // under m_mutex
    _GSettings* m_settings = nullptr;
    _GSettingsSchemaKey* m_speedKey = nullptr;
    bool m_stored = false; // writes reach a real store, not the memory backend
    std::mutex m_mutex;
};
