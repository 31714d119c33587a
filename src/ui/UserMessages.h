// SPDX-License-Identifier: GPL-2.0-or-later
// The fixed texts the program shows in message boxes owned by the main window, and the
// one way the core shows them.
#pragma once

#include <string_view>

// A skin layout file or a macro file that cannot be opened.
inline constexpr std::string_view MSG_FILE_MISSING = "找不到配置文件";
// A skin layout value with more than six commas.
inline constexpr std::string_view MSG_LAYOUT_VALUE_MALFORMED = "加载ini错误！";
// An event that no longer fits into a macro.
inline constexpr std::string_view MSG_MACRO_OVERFLOW = "Overflow!!!";

// A message box with an OK button, through the host; nothing without one.
void TellUser(std::string_view text);
