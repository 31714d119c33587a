// SPDX-License-Identifier: GPL-2.0-or-later
// SystemMouseSettings: the desktop's pointer speed and wheel scroll lines.
// A get that fails means "leave this setting alone": callers skip the set.
#pragma once

#include <charconv>
#include <string>

class SystemMouseSettings {
public:
    virtual ~SystemMouseSettings() = default;

    // Pointer speed on the 1..20 scale, 10 = neutral.
    virtual bool GetPointerSpeed(int& speed) = 0;
    virtual bool SetPointerSpeed(int speed) = 0;

    // Lines scrolled per wheel notch.
    virtual bool GetWheelScrollLines(int& lines) = 0;
    virtual bool SetWheelScrollLines(int lines) = 0;

    // The pointer speed the user has now, as text for RestorePointerSpeed: what the utility
    // puts back when it ends. A desktop whose own value the 1..20 scale would round (X's
    // core acceleration, GNOME's key left at its default) keeps it exactly. Empty when it
    // cannot be read. One line of plain text: it is kept in config.ini meanwhile.
    virtual std::string SavePointerSpeed()
    {
        int speed = 0;
        return GetPointerSpeed(speed) ? std::to_string(speed) : std::string();
    }
    // Puts back what SavePointerSpeed gave. False, changing nothing, for text this desktop
    // did not write (a hand-edited config.ini).
    virtual bool RestorePointerSpeed(const std::string& saved)
    {
        int speed = 0;
        const auto [end, error] = std::from_chars(saved.data(), saved.data() + saved.size(), speed);
        if (error != std::errc() || end != saved.data() + saved.size() || speed < 1 || speed > 20)
            return false;
        return SetPointerSpeed(speed);
    }
    // Which desktop this is ("X11", "Gnome"...): a value saved on one is never put back on
    // another.
    virtual std::string Name() const = 0;
};
