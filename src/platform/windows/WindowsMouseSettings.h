// SPDX-License-Identifier: GPL-2.0-or-later
// WindowsMouseSettings: pointer speed (1..20) and wheel scroll lines of the logged-on
// user through SystemParametersInfoW, stored in the user profile.
#pragma once

#include "seams/SystemMouseSettings.h"

class WindowsMouseSettings final : public SystemMouseSettings {
public:
    bool GetPointerSpeed(int& speed) override;
    bool SetPointerSpeed(int speed) override;
    bool GetWheelScrollLines(int& lines) override;
    bool SetWheelScrollLines(int lines) override;
    // The end puts the neutral 10 back, as the utility always has on Windows.
    std::string SavePointerSpeed() override;
    std::string Name() const override { return "Windows"; }
};
