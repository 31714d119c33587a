// SPDX-License-Identifier: GPL-2.0-or-later
// The strip of main areas 0..19 that every page shows, and the helpers all pages share.
#include "config/ProfileConfig.h"
#include "ui/mainwindow/qt/PagePainting.h"
#include "ui/PageState.h"
#include "ui/skin/MainAreas.h"
#include "ui/skin/qt/SkinImage.h"

namespace {

// The image an area of the strip is copied from, or null when it keeps the normal look.
const QImage* StripSource(int i, const QImage& O, const QImage& D, int tabIndex)
{
    const int32_t profile = CurConfig;
    if (profile >= 1 && profile <= PROFILE_COUNT && i == MAIN_PROFILE_FIRST + profile - 1)
        return &D; // the current profile stays pressed, hovered or not
    if (i == g_nHoverMain)
        return g_bLButtonDown ? &D : &O;
    if (i == tabIndex)
        return &D;
    const int32_t language = VER_SEL;
    if ((i == MAIN_CHINESE && language == 0) || (i == MAIN_ENGLISH && language == 1))
        return &D;
    return nullptr;
}

} // namespace

void ComposeHoveredArea(PageCanvas& N, const QImage& O, const QImage& D, const SkinArea* area, bool pressable)
{
    if (!area)
        return;
    if (!g_bLButtonDown)
        N.Copy(O, *area);
    else if (pressable)
        N.Copy(D, *area);
}

void DrawSharedStrip(PageCanvas& N, const QImage& O, const QImage& D, const MainAreaTable& areas, int tabIndex)
{
    for (int i = 0; i < SHARED_STRIP_COUNT; ++i) {
        if (const QImage* source = StripSource(i, O, D, tabIndex))
            N.Copy(*source, areas[i]);
    }
}
