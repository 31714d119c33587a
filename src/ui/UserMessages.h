// SPDX-License-Identifier: GPL-2.0-or-later
// The fixed texts the program shows in message boxes owned by the main window, in both
// languages, and the one way the core shows them.
#pragma once

#include <string_view>

// In the window's language (english: VER_SEL != 0).
// A skin layout file or a macro file that cannot be opened.
std::string_view FileMissingText(bool english);
// A skin layout value with more than six commas.
std::string_view LayoutValueMalformedText(bool english);
// An event that no longer fits into a macro.
std::string_view MacroOverflowText(bool english);

// A message box with an OK button, through the host; nothing without one.
void TellUser(std::string_view text);
