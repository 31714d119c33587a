// SPDX-License-Identifier: GPL-2.0-or-later
// Where the installed udev rule that gives the user access to the mouse lies, for the
// messages that tell the user what to do when the mouse cannot be opened.
#pragma once

#include <filesystem>
#include <string>

inline constexpr char UDEV_RULE_FILE[] = "60-orbax-mouse.rules";

// The rule beside an installation whose product data is in <prefix>/share/orbax:
// <prefix>/lib/udev/rules.d/60-orbax-mouse.rules. Empty when dataFolder is not laid out
// that way (a build folder, --app-folder).
std::filesystem::path UdevRuleBesideData(const std::filesystem::path& dataFolder);

// The rule of this run: beside its installation (g_strDataFolder), else where this
// build's install prefix puts it.
std::string InstalledUdevRulePath();
