// The main page's own state: hovered area, current DPI level, the DPI bars in their
// level colours, enabled levels, wheel setting and the hovered button slot's highlight.
#include <algorithm>

#include "config/ProfileConfig.h"
#include "config/SharedField.h"
#include "ui/PageState.h"
#include "ui/qt/PagePainting.h"
#include "ui/qt/SkinImage.h"

namespace {

constexpr int DPI_SELECTOR_FIRST = 54;
constexpr int DPI_ENABLE_FIRST = 46;
constexpr int DPI_SEGMENT_FIRST = 66;
constexpr int WHEEL_STATUS_FIRST = 41;
constexpr int BUTTON_SLOT_FIRST = 25;
constexpr int BUTTON_SLOT_LAST = 30;
constexpr int SLOT_HIGHLIGHT_OFFSET = 90; // slot area 25..30 -> highlight 115..120

// The colour of each DPI level's bar.
constexpr QRgb DpiBarColor[DPI_LEVEL_COUNT] = {qRgb(0, 0, 255), qRgb(255, 0, 255), qRgb(255, 0, 0),
                                               qRgb(128, 0, 255)};

void CopyFrom(PageCanvas& N, const QImage& source, const MainAreaTable& areas, int index)
{
    if (const SkinArea* area = AreaAt(areas, index))
        N.Copy(source, *area);
}

// Segments 0..DPI_SET of a level in its colour, leaving one image pixel visible at the
// left, top and right of each segment.
void FillDpiBar(PageCanvas& N, const MainAreaTable& areas, int level, int steps)
{
    const int last = std::clamp(steps, 0, DPI_STEP_COUNT - 1);
    for (int s = 0; s <= last; ++s) {
        const SkinArea& a = areas[DPI_SEGMENT_FIRST + DPI_STEP_COUNT * level + s];
        N.Fill(a.x + 1, a.y + 1, a.width - 2, a.height - 1, DpiBarColor[level]);
    }
}

} // namespace

void ComposeMainPage(PageCanvas& N, const QImage& O, const QImage& D, const SkinTables& tables)
{
    const MainAreaTable& areas = tables.m_MainAreas;
    ComposeHoveredArea(N, O, D, AreaAt(areas, g_nHoverMain));

    const int32_t level = ReadShared(g_Config.DPI_LEVEL);
    if (level >= 0 && level < DPI_LEVEL_COUNT)
        CopyFrom(N, D, areas, DPI_SELECTOR_FIRST + level);

    for (int j = 0; j < DPI_LEVEL_COUNT; ++j) {
        FillDpiBar(N, areas, j, g_Config.DPI_SET[j]);
        if (g_Config.DPI_SET_EN[j] == 1)
            CopyFrom(N, D, areas, DPI_ENABLE_FIRST + j);
    }

    CopyFrom(N, D, areas, g_Config.WHEEL_STATUS == 0 ? WHEEL_STATUS_FIRST : WHEEL_STATUS_FIRST + 1);

    if (g_nHoverMain >= BUTTON_SLOT_FIRST && g_nHoverMain <= BUTTON_SLOT_LAST)
        CopyFrom(N, O, areas, g_nHoverMain + SLOT_HIGHLIGHT_OFFSET);
}
