// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's areas by one number each (the three skin tables side by side), and a
// click on one of them by other means than the pointer: the keyboard or a screen reader.
#pragma once

#include "ui/MainWindowActions.h"

// Area ids: main table index as is, the advanced and colour tables' indices above these.
inline constexpr int ADVANCED_AREA_ID_FIRST = 1000;
inline constexpr int COLOR_AREA_ID_FIRST = 2000;

enum class AreaTable { Main, Advanced, Color };
struct TableArea {
    AreaTable table;
    int index;
};

constexpr int AdvancedAreaId(int index) { return ADVANCED_AREA_ID_FIRST + index; }
constexpr int ColorAreaId(int index) { return COLOR_AREA_ID_FIRST + index; }
TableArea AreaOfId(int id);

// Press and release on the area, as the pointer on its centre would give them: the hover
// state names that area alone for the click, then is back to what the pointer is over.
// An id outside the tables does nothing.
void ClickArea(int id, MainWindowActions& window);
