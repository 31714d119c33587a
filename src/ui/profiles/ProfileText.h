// SPDX-License-Identifier: GPL-2.0-or-later
// A profile in readable form, for `orbax --show-profile`: button functions by name (the
// skin's function names, user macros by their own names), the DPI levels, lighting and
// speeds, in the language of the loaded layout.
#pragma once

#include <string>

#include "config/ProfileConfig.h"
#include "ui/skin/SkinLayout.h"

// Needs the main and colour layouts loaded (function names, lighting modes) and the user
// macros for macro names.
std::string DescribeProfile(int number, const ProfileConfig& config, const SkinTables& skin);
