// The advanced (macro) page's own state: hovered area, recording, the two speed scales,
// the FIRE_TIME bar, the MACRO_MODE2 switch and the selected macro's repeat switch.
#include <algorithm>
#include <cstdint>

#include "config/ProfileConfig.h"
#include "config/SharedField.h"
#include "macros/MacroSlot.h"
#include "macros/RecordingState.h"
#include "ui/PageState.h"
#include "ui/qt/PagePainting.h"
#include "ui/qt/SkinImage.h"

namespace {

constexpr int RECORD_AREA = 4;
constexpr int REPEAT_SWITCH_AREA = 6;
constexpr int MACRO_MODE_AREA = 7;
constexpr int DPI_SPEED_FIRST = 8;
constexpr int WHEEL_SPEED_FIRST = 18;
constexpr int SPEED_STEPS = 10;
constexpr int FIRE_TIME_TRACK = 30;

void CopyFrom(PageCanvas& N, const QImage& source, const AdvancedAreaTable& areas, int index)
{
    if (const SkinArea* area = AreaAt(areas, index))
        N.Copy(source, *area);
}

void CopyStep(PageCanvas& N, const QImage& D, const AdvancedAreaTable& areas, int first, int step)
{
    if (step >= 0 && step < SPEED_STEPS)
        CopyFrom(N, D, areas, first + step);
}

bool SelectedMacroRepeats()
{
    const int32_t macro = g_nCurMacro;
    return macro >= 0 && macro < MACRO_TABLE_SLOTS && g_UserMacros[macro].bRepeat == 1;
}

} // namespace

void ComposeAdvancedPage(PageCanvas& N, const QImage& O, const QImage& D, const SkinTables& tables)
{
    const AdvancedAreaTable& areas = tables.m_AdvancedAreas;
    // The FIRE_TIME track shows its value, not a pressed look.
    ComposeHoveredArea(N, O, D, AreaAt(areas, g_nHoverAdvanced), g_nHoverAdvanced != FIRE_TIME_TRACK);

    if (g_bRecording)
        CopyFrom(N, D, areas, RECORD_AREA);
    CopyStep(N, D, areas, DPI_SPEED_FIRST, g_Config.DPI_SPEED);
    CopyStep(N, D, areas, WHEEL_SPEED_FIRST, g_Config.WHEEL_SPEED);

    // The left part of the track in proportion to FIRE_TIME, rounded down.
    const SkinArea& track = areas[FIRE_TIME_TRACK];
    const int64_t fireTime = std::clamp<int64_t>(g_Config.FIRE_TIME, 0, FIRE_TIME_MAX);
    const int width = static_cast<int>(fireTime * track.width / FIRE_TIME_MAX);
    if (width > 0)
        N.Copy(D, track, width);

    if (ReadShared(g_Config.MACRO_MODE2) != 0)
        CopyFrom(N, D, areas, MACRO_MODE_AREA);
    if (SelectedMacroRepeats())
        CopyFrom(N, D, areas, REPEAT_SWITCH_AREA);
}
