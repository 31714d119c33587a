// SPDX-License-Identifier: GPL-2.0-or-later
// The function menu a button slot opens: its rows, the submenus of rows 7..10 and the
// function code each row or item assigns. Rows and items count from 1, top down.
#pragma once

#include <iterator>

#include "config/FunctionCodes.h"

inline constexpr int FUNCTION_MENU_ROWS = 10;
// Rows 1..6 assign the code of their number (FUNC_BUTTON1..FUNC_BUTTON6); the rows
// below open a submenu and assign nothing themselves.
inline constexpr int MENU_LAST_ASSIGNING_ROW = 6;
inline constexpr int MENU_ROW_DEVICE_FUNCTIONS = 7;
inline constexpr int MENU_ROW_CONSUMER_KEYS = 8;
inline constexpr int MENU_ROW_USER_MACROS = 9; // items are the user macros, by name
inline constexpr int MENU_ROW_CONST_MACROS = 10;

struct FunctionSubmenu {
    int firstCode; // item i assigns firstCode + i - 1
    int items;     // the user-macro submenu shows only the macros in use, at most this
};

// The submenus of rows 7..10, in row order.
inline constexpr FunctionSubmenu FUNCTION_SUBMENUS[] = {
    {FUNC_DEVFN7, 6}, // 11..16; 17 is never offered
    {FUNC_CONSUMER_FIRST, FUNC_CONSUMER_LAST - FUNC_CONSUMER_FIRST + 1},
    {FUNC_USER_MACRO_FIRST, FUNC_USER_MACRO_LAST - FUNC_USER_MACRO_FIRST + 1},
    {FUNC_CONST_MACRO_FIRST, FUNC_CONST_MACRO_LAST - FUNC_CONST_MACRO_FIRST + 1},
};

// The submenu a row opens, or null for rows 1..6 and rows outside the menu.
constexpr const FunctionSubmenu* SubmenuOfRow(int row)
{
    if (row <= MENU_LAST_ASSIGNING_ROW || row > FUNCTION_MENU_ROWS)
        return nullptr;
    return &FUNCTION_SUBMENUS[row - MENU_LAST_ASSIGNING_ROW - 1];
}

// The submenu image holds this many rows: room for every user macro.
inline constexpr int SUBMENU_ROWS = 12;
static_assert(SubmenuOfRow(MENU_ROW_USER_MACROS)->items <= SUBMENU_ROWS);
static_assert(std::size(FUNCTION_SUBMENUS) == FUNCTION_MENU_ROWS - MENU_LAST_ASSIGNING_ROW);
