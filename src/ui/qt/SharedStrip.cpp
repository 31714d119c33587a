// The strip of main areas 0..19 that every page shows, and the helpers all pages share.
#include "config/ProfileConfig.h"
#include "ui/PageState.h"
#include "ui/qt/PagePainting.h"
#include "ui/qt/SkinImage.h"

namespace {

constexpr int PROFILE_BUTTON_OFFSET = 3; // profile n is main area n + 3 (4..8)
constexpr int CHINESE_BUTTON = 17;
constexpr int ENGLISH_BUTTON = 18;

// The image an area of the strip is copied from, or null when it keeps the normal look.
const QImage* StripSource(int i, const QImage& O, const QImage& D, int tabIndex)
{
    const int32_t profile = CurConfig;
    if (profile >= 1 && profile <= PROFILE_COUNT && i == profile + PROFILE_BUTTON_OFFSET)
        return &D; // the current profile stays pressed, hovered or not
    if (i == g_nHoverMain)
        return g_bLButtonDown ? &D : &O;
    if (i == tabIndex)
        return &D;
    const int32_t language = VER_SEL;
    if ((i == CHINESE_BUTTON && language == 0) || (i == ENGLISH_BUTTON && language == 1))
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
