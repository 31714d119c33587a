// SPDX-License-Identifier: GPL-2.0-or-later
// What a hidden start says when no notification area takes its icon: how the running
// desktop gets one.
#pragma once

#include <string>

// The desktops whose way to a notification area differs.
enum class TrayDesktop { Gnome, Kde, Other };

// One line for stderr, ending in a newline.
std::string NoNotificationAreaText(TrayDesktop desktop);
