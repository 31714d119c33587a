// SPDX-License-Identifier: GPL-2.0-or-later
// The texts of the "Application profiles" dialog and its menu entry, in both languages
// (english: VER_SEL != 0).
#pragma once

#include <string>
#include <string_view>

struct AppProfilesDialogTexts {
    const char* menuEntry; // the window's context menu
    const char* title;
    const char* application; // column header
    const char* profile;     // column header
    const char* idHint;      // what the id box takes
    const char* add;
    const char* remove;
    const char* ok;
    const char* cancel;
};
const AppProfilesDialogTexts& AppProfilesTexts(bool english);

// "Profile 3" / "配置3": a row's choice.
std::string ProfileChoiceText(bool english, int profile);
// Why appId cannot be added (empty when it can).
std::string BadAppIdText(bool english, std::string_view appId);
