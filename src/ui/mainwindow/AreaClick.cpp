// SPDX-License-Identifier: GPL-2.0-or-later
// A click on one area without the pointer (see AreaClick.h).
#include "ui/mainwindow/AreaClick.h"

#include "ui/mainwindow/MainInteraction.h"
#include "ui/PageState.h"
#include "ui/skin/SkinLayout.h"

// Gives each area of the three skin tables one id and performs a click for it through the same
// press and release handlers the pointer uses. Those handlers take their target from the hover
// globals, so ClickArea points the globals at its area before calling them and puts the earlier
// values back afterwards.
TableArea AreaOfId(int id)
{
    // The highest range is tested first, because 2003 would also pass the 1000 test; here it gives
    // Color, index 3.
    if (id >= COLOR_AREA_ID_FIRST)
        return {AreaTable::Color, id - COLOR_AREA_ID_FIRST};
    if (id >= ADVANCED_AREA_ID_FIRST)
        return {AreaTable::Advanced, id - ADVANCED_AREA_ID_FIRST};
    return {AreaTable::Main, id};
}

void ClickArea(int id, MainWindowActions& window)
{
    const TableArea at = AreaOfId(id);
    const SkinTables& skin = window.Skin();
    const SkinArea* area = nullptr;
    if (at.index >= 0) {
        switch (at.table) {
        case AreaTable::Main:
            if (at.index < MAIN_AREA_COUNT)
                area = &skin.m_MainAreas[at.index];
            break;
        case AreaTable::Advanced:
            if (at.index < ADVANCED_AREA_COUNT)
                area = &skin.m_AdvancedAreas[at.index];
            break;
        case AreaTable::Color:
            if (at.index < COLOR_AREA_COUNT)
                area = &skin.m_ColorAreas[at.index];
            break;
        }
    }
    if (!area)
        return;
    const int hover[] = {g_nHoverMain, g_nHoverAdvanced, g_nHoverColor};
    g_nHoverMain = at.table == AreaTable::Main ? at.index : NO_AREA;
    g_nHoverAdvanced = at.table == AreaTable::Advanced ? at.index : NO_AREA;
    g_nHoverColor = at.table == AreaTable::Color ? at.index : NO_AREA;
    // The fire time track reads x, so a click by id sends half the track's width as the offset.
    const int x = area->x + area->width / 2;
    const int y = area->y + area->height / 2;
    OnLButtonDown(x, y, window);
    OnLButtonUp(x, y, window);
    // A hide or close has already said that nothing is under the pointer.
    if (g_nHoverMain != NO_AREA || at.table != AreaTable::Main)
        g_nHoverMain = hover[0];
    g_nHoverAdvanced = hover[1];
    g_nHoverColor = hover[2];
    window.Invalidate(RepaintArea::Whole);
}
