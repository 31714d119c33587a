// SystemMouseSettings: the desktop's pointer speed and wheel scroll lines.
// A get that fails means "leave this setting alone": callers skip the set.
#pragma once

class SystemMouseSettings {
public:
    virtual ~SystemMouseSettings() = default;

    // Pointer speed on the 1..20 scale, 10 = neutral.
    virtual bool GetPointerSpeed(int& speed) = 0;
    virtual bool SetPointerSpeed(int speed) = 0;

    // Lines scrolled per wheel notch.
    virtual bool GetWheelScrollLines(int& lines) = 0;
    virtual bool SetWheelScrollLines(int lines) = 0;
};
