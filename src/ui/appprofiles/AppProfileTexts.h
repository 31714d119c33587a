// SPDX-License-Identifier: GPL-2.0-or-later
// What the user reads about application profiles, in both languages: the line that
// says which profile the mouse has while a rule holds, why watching failed, and the
// desktop notifications of automatic switches and of the mouse's own switches.
#pragma once

#include <string>
#include <string_view>

#include "device/AppProfileSwitch.h"
#include "seams/Host.h"

// "Profile 3 for game.exe" / "配置3（game.exe）"; "Profile 1" when the user's own came
// back; empty when nothing changed.
std::string AppProfileChangeText(bool english, const AppProfileChange& change);

// The one line on stderr when no focus source could be started.
std::string FocusSourceFailedText(std::string_view reason);

// The one line on stderr when a started desktop source ran into trouble later.
std::string FocusSourceTroubleText(std::string_view reason);

// A desktop notification's two texts (UTF-8).
struct NotificationText {
    std::string summary;
    std::string body;
};
// An automatic switch: "Profile 3" / "Application rule: game.exe"; the user's own back:
// "Profile 1" / "Your own profile is back". Nothing changed: both empty.
NotificationText AppProfileNotification(bool english, const AppProfileChange& change);
// The mouse's own switch: "DPI 1600" / "Profile 1, DPI level 3" (the DPI the level was
// last applied with, so window thread only), or "Report rate step 3 of 4" / "Profile 1".
NotificationText MouseSwitchNotification(bool english, const MouseSwitch& change);
