// SPDX-License-Identifier: GPL-2.0-or-later
// The strip of main areas 0..19 that every page shows, and the helpers all pages share.
#include <algorithm>

#include "config/ProfileConfig.h"
#include "ui/mainwindow/qt/PagePainting.h"
#include "ui/PageState.h"
#include "ui/skin/MainAreas.h"
#include "ui/skin/qt/SkinImage.h"

namespace {

// Light enough to show on the pressed and on the lit look of a button.
constexpr QRgb RULED_PROFILE_DOT = qRgb(240, 240, 240);

// Main area of profile n, or NO_AREA for a number outside 1..5.
int ProfileArea(int32_t profile)
{
    return profile >= 1 && profile <= PROFILE_COUNT ? MAIN_PROFILE_FIRST + profile - 1 : NO_AREA;
}

// The image an area of the strip is copied from, or null when it keeps the normal look.
const QImage* StripSource(int i, const QImage& O, const QImage& D, int tabIndex, int ruledProfile)
{
    if (i == ProfileArea(CurConfig))
        return &D; // the current profile stays pressed, hovered or not
    if (i == ProfileArea(ruledProfile))
        return &O; // on the mouse for the focused application: lit, not chosen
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

void DrawSharedStrip(PageCanvas& N, const QImage& O, const QImage& D, const MainAreaTable& areas, int tabIndex,
                     int ruledProfile)
{
    for (int i = 0; i < SHARED_STRIP_COUNT; ++i) {
        if (const QImage* source = StripSource(i, O, D, tabIndex, ruledProfile))
            N.Copy(*source, areas[i]);
    }
    // A dot at the right end of the ruled profile's button says the mouse has it now,
    // whether or not it is also the profile being edited.
    const int ruled = ProfileArea(ruledProfile);
    if (ruled == NO_AREA)
        return;
    const SkinArea& area = areas[ruled];
    const int64_t side = std::clamp<int64_t>(area.height / 4, 4, 8);
    N.Fill(int64_t{area.x} + area.width - 2 * side, int64_t{area.y} + (area.height - side) / 2, side, side,
           RULED_PROFILE_DOT);
}
