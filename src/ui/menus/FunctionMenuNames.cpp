// SPDX-License-Identifier: GPL-2.0-or-later
// The function menu's name (see FunctionMenuNames.h).
#include "ui/menus/FunctionMenuNames.h"

std::string FunctionMenuName(int slot, bool english)
{
    const std::string button = std::to_string(slot + 1);
    return english ? "Functions for button " + button : "按键" + button + "的功能";
}
