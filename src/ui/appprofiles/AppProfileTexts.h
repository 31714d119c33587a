// SPDX-License-Identifier: GPL-2.0-or-later
// What the user reads about application profiles, in both languages: the line that
// says which profile the mouse has while a rule holds, why watching failed, and how to
// enable the GNOME Shell extension.
#pragma once

#include <string>
#include <string_view>

#include "device/AppProfileSwitch.h"

// "Profile 3 for game.exe" / "配置3（game.exe）"; "Profile 1" when the user's own came
// back; empty when nothing changed.
std::string AppProfileChangeText(bool english, const AppProfileChange& change);

// The one line on stderr when no focus source could be started.
std::string FocusSourceFailedText(std::string_view reason);

// The one line on stderr when a started desktop source ran into trouble later.
std::string FocusSourceTroubleText(std::string_view reason);

// How to enable the GNOME Shell extension uuid that reports the focused application;
// a new extension is seen by GNOME Shell on Wayland only from the next login.
std::string EnableGnomeExtensionText(bool english, std::string_view uuid);
