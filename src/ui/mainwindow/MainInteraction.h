// SPDX-License-Identifier: GPL-2.0-or-later
// Mouse handling of the main window: pointer positions become area indices of the skin
// tables, the hover and press state that painting shows, and the action of the area
// clicked. The window's event handlers stay thin and call these.
#pragma once

#include "ui/MainWindowActions.h"

// Hit-tests all three tables on every move and repaints once for each table whose
// hovered area changed.
void OnMouseMove(int x, int y, MainWindowActions& window);
// A press acts on the areas found by the last move and sets g_bLButtonDown, which the
// next release the window sees clears.
void OnLButtonDown(int x, int y, MainWindowActions& window);
// A release acts on the main-table area under the pointer, on every page.
void OnLButtonUp(int x, int y, MainWindowActions& window);

// Shows a page (PAGE_MAIN, PAGE_ADVANCED, PAGE_COLOR).
void SwitchPage(int page, MainWindowActions& window);
