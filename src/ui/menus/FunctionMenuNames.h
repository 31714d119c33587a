// SPDX-License-Identifier: GPL-2.0-or-later
// What a screen reader calls the function menu of a button slot, in the window's
// language: the menu window itself has no caption.
#pragma once

#include <string>

// slot 0..5 is button 1..6. UTF-8.
std::string FunctionMenuName(int slot, bool english);
