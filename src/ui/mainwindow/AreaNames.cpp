// SPDX-License-Identifier: GPL-2.0-or-later
// Names of the main window's uncaptioned areas (see AreaNames.h).
#include "ui/mainwindow/AreaNames.h"

namespace {

struct Texts {
    const char* english;
    const char* chinese;
};

// In AreaName order; %d is the level's number as the page counts them (from 1).
constexpr Texts NAME_TEXTS[] = {
    {"Minimise", "最小化"},
    {"Close", "关闭"},
    {"Web site", "官方网站"},
    {"DPI level %d", "DPI 档位 %d"},
    {"DPI level %d on", "启用 DPI 档位 %d"},
    {"DPI of level %d", "DPI 档位 %d 的数值"},
    {"Longer rapid fire interval", "增加连发间隔"},
    {"Shorter rapid fire interval", "减少连发间隔"},
};

} // namespace

std::string AreaNameText(AreaName name, bool english, int level)
{
    const Texts& texts = NAME_TEXTS[static_cast<int>(name)];
    std::string text = english ? texts.english : texts.chinese;
    if (const size_t at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, std::to_string(level + 1));
    return text;
}

std::string DpiValueText(int dpi) { return std::to_string(dpi) + " DPI"; }
