// SPDX-License-Identifier: GPL-2.0-or-later
// The state and the rules of the function menus a button slot opens: which row or item
// lies under the pointer, where a submenu goes, what an item assigns, and whether the
// warning comes first. The windows themselves live in qt/; these rules run without one.
#pragma once

#include <cstdint>

#include "ui/MainWindowActions.h"
#include "ui/menus/FunctionMenuRows.h"

// No row (or no warning button) under the pointer.
inline constexpr int NO_ROW = 255;


// Shared by the main window, the menu and the submenu (all on the window thread).
extern int g_nMenuSlot;            // the slot the menus assign to, 0..5
extern bool g_bMenuOpen;           // a menu window exists
extern ScreenPoint g_ptMenuPos;    // where the menu (and the warning) opens
extern int g_nMenuHoverRow;        // menu row under the pointer, 1..10 or NO_ROW
extern bool g_bSubMenuOpen;        // a submenu window exists
extern bool g_bCloseMenuRequest;   // the submenu chose: the main window's paint closes the menu
// The warning window's hover (a warning result or NO_ROW) and the value last painted.
// Both outlive the window: the next one starts with what the last one left.
extern int g_nWarningHover;
extern int g_nWarningHoverDrawn;

// Back to program start. For tests.
void ResetFunctionMenuState();

// The first row i in 1..rows whose rectangle (0, (i-1)*h, width, i*h) contains the
// point, left and top edges inside; NO_ROW when none does.
int MenuRowAt(int x, int y, int width, int rowHeight, int rows);

// The row the Up (step -1) or Down (step +1) key lights after row: the neighbour,
// wrapping round the ends; from no row Down lights the first and Up the last. NO_ROW
// when there are no rows.
int StepMenuRow(int row, int step, int rows);

// Items of the submenu of a menu row (7..10): 6, 10, the user macros in use, 8; 0 for
// other rows.
int SubmenuItemCount(int menuRow);
// How far below the menu's top the submenu of a row opens: h, -2h, (9 - macros)h, 2h,
// so that its last row lines up with the row that opened it.
int SubmenuOffset(int menuRow, int rowHeight);
// The code item (1..) of a row's submenu assigns.
int32_t SubmenuItemCode(int menuRow, int item);

// What a menu row or submenu item is to a user besides its text.
struct MenuRowFacts {
    bool current = false;      // it assigns the function the slot has now
    bool opensSubmenu = false; // rows 7..10
    bool doesNothing = false;  // the macro row while there is no macro to offer
    bool operator==(const MenuRowFacts&) const = default;
};
// Row 1..10 of the menu of slot (0..5).
MenuRowFacts FunctionMenuRowFacts(int slot, int row);
// Item 1.. of the submenu of menu row 7..10, for slot.
MenuRowFacts SubmenuItemFacts(int slot, int menuRow, int item);

// No slot other than this one keeps the primary click: changing it needs the user's
// word first.
bool NeedsPrimaryClickWarning(int slot);

// The warning button under a point of the warning window: its result, or NO_ROW.
int WarningHoverAt(int x, int y);

// A press on the main page's button slot: remembers the slot and the point below its
// area, asks the warning question when needed, and opens the menu unless it was
// cancelled.
void OpenFunctionMenu(int slot, MainWindowActions& window);
