// SPDX-License-Identifier: GPL-2.0-or-later
// What a screen reader calls the main window's areas that show no caption of their own
// (icons, DPI bars, the rapid-fire steppers), in the window's language.
#pragma once

#include <string>

enum class AreaName {
    Minimise,
    Close,
    WebSite,
    DpiLevel,      // the level's selector: "DPI level 2"
    DpiLevelOn,    // its switch
    DpiLevelSteps, // its bar of steps
    FireTimeUp,
    FireTimeDown,
};

// level is 0-based and used by the DPI names only.
std::string AreaNameText(AreaName name, bool english, int level = 0);

// A DPI value as a screen reader hears it: "1600 DPI".
std::string DpiValueText(int dpi);
