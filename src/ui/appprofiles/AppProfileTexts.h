// SPDX-License-Identifier: GPL-2.0-or-later
// What the user reads about application profiles, in both languages: the line that
// says which profile the mouse has while a rule holds, and why watching failed.
#pragma once

#include <string>
#include <string_view>

#include "device/AppProfileSwitch.h"

// "Profile 3 for game.exe" / "配置3（game.exe）"; "Profile 1" when the user's own came
// back; empty when nothing changed.
std::string AppProfileChangeText(bool english, const AppProfileChange& change);

// The one line on stderr when no focus source could be started, or the one that ran
// stopped watching.
std::string FocusSourceFailedText(std::string_view reason);
