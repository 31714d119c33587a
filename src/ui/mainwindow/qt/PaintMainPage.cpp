// SPDX-License-Identifier: GPL-2.0-or-later
// The main page's own state: hovered area, current DPI level, the DPI bars in their
// level colours, enabled levels, wheel setting and the hovered button slot's highlight.
#include <algorithm>

#include "config/ProfileConfig.h"
#include "config/SharedField.h"
#include "ui/mainwindow/qt/PagePainting.h"
#include "ui/PageState.h"
#include "ui/skin/MainAreas.h"
#include "ui/skin/qt/SkinImage.h"

namespace {

// The colour of each DPI level's bar.
constexpr QRgb DpiBarColor[DPI_LEVEL_COUNT] = {qRgb(0, 0, 255), qRgb(255, 0, 255), qRgb(255, 0, 0),
                                               qRgb(128, 0, 255)};

// Segments 0..DPI_SET of a level in its colour, leaving one image pixel visible at the
// left, top and right of each segment.
void FillDpiBar(PageCanvas& N, const MainAreaTable& areas, int level, int steps)
{
    const int last = std::clamp(steps, 0, DPI_STEP_COUNT - 1);
    for (int s = 0; s <= last; ++s) {
        const SkinArea& a = areas[MainDpiSegment(level, s)];
        N.Fill(int64_t{a.x} + 1, int64_t{a.y} + 1, int64_t{a.width} - 2, int64_t{a.height} - 1, DpiBarColor[level]);
    }
}

} // namespace

void ComposeMainPage(PageCanvas& N, const QImage& O, const QImage& D, const SkinTables& tables)
{
    const MainAreaTable& areas = tables.m_MainAreas;
    ComposeHoveredArea(N, O, D, AreaAt(areas, g_nHoverMain));

    const int32_t level = ReadShared(g_Config.DPI_LEVEL);
    if (level >= 0 && level < DPI_LEVEL_COUNT)
        CopyArea(N, D, areas, MAIN_DPI_SELECT_FIRST + level);

    for (int j = 0; j < DPI_LEVEL_COUNT; ++j) {
        FillDpiBar(N, areas, j, g_Config.DPI_SET[j]);
        if (g_Config.DPI_SET_EN[j] == 1)
            CopyArea(N, D, areas, MAIN_DPI_ENABLE_FIRST + j);
    }

    CopyArea(N, D, areas, g_Config.WHEEL_STATUS == 0 ? MAIN_WHEEL_STATUS_FIRST : MAIN_WHEEL_STATUS_LAST);

    if (g_nHoverMain >= MAIN_SLOT_FIRST && g_nHoverMain <= MAIN_SLOT_LAST)
        CopyArea(N, O, areas, MAIN_SLOT_HIGHLIGHT_FIRST + (g_nHoverMain - MAIN_SLOT_FIRST));
}
