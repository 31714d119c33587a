// SPDX-License-Identifier: GPL-2.0-or-later
// The advanced (macro) page's own state: hovered area, recording, the two speed scales,
// the FIRE_TIME bar, the MACRO_MODE2 switch and the selected macro's repeat switch.
#include <algorithm>
#include <cstdint>

#include "config/ProfileConfig.h"
#include "config/SharedField.h"
#include "macros/MacroEdit.h"
#include "macros/MacroSlot.h"
#include "macros/RecordingState.h"
#include "ui/mainwindow/qt/PagePainting.h"
#include "ui/PageState.h"
#include "ui/skin/AdvancedAreas.h"
#include "ui/skin/qt/SkinImage.h"

namespace {

void CopyStep(PageCanvas& N, const QImage& D, const AdvancedAreaTable& areas, int first, int step)
{
    if (step >= 0 && step < ADVANCED_SPEED_STEPS)
        CopyArea(N, D, areas, first + step);
}

} // namespace

void ComposeAdvancedPage(PageCanvas& N, const QImage& O, const QImage& D, const SkinTables& tables)
{
    const AdvancedAreaTable& areas = tables.m_AdvancedAreas;
    // The FIRE_TIME track shows its value, not a pressed look.
    ComposeHoveredArea(N, O, D, AreaAt(areas, g_nHoverAdvanced), g_nHoverAdvanced != ADVANCED_FIRE_TIME_TRACK);

    if (g_bRecording)
        CopyArea(N, D, areas, ADVANCED_RECORD);
    CopyStep(N, D, areas, ADVANCED_DPI_SPEED_FIRST, g_Config.DPI_SPEED);
    CopyStep(N, D, areas, ADVANCED_WHEEL_SPEED_FIRST, g_Config.WHEEL_SPEED);

    // The left part of the track in proportion to FIRE_TIME, rounded down.
    const SkinArea& track = areas[ADVANCED_FIRE_TIME_TRACK];
    const int64_t fireTime = std::clamp<int64_t>(g_Config.FIRE_TIME, 0, FIRE_TIME_MAX);
    const int width = static_cast<int>(fireTime * track.width / FIRE_TIME_MAX);
    if (width > 0)
        N.Copy(D, track, width);

    if (ReadShared(g_Config.MACRO_MODE2) != 0)
        CopyArea(N, D, areas, ADVANCED_MACRO_MODE2);
    if (SelectedMacroRepeats())
        CopyArea(N, D, areas, ADVANCED_REPEAT_SWITCH);
}
