// The strip of main areas 0..19 that every page shows, and the helpers all pages share.
#include <algorithm>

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

void ComposeHoveredArea(QImage& N, const QImage& O, const QImage& D, const SkinArea* area, bool pressable)
{
    if (!area)
        return;
    if (!g_bLButtonDown)
        CopySkinArea(N, O, *area);
    else if (pressable)
        CopySkinArea(N, D, *area);
}

void DrawSharedStrip(QImage& N, const QImage& O, const QImage& D, const MainAreaTable& areas, int tabIndex)
{
    for (int i = 0; i < SHARED_STRIP_COUNT; ++i) {
        if (const QImage* source = StripSource(i, O, D, tabIndex))
            CopySkinArea(N, *source, areas[i]);
    }
}

void FillArea(QImage& N, int x, int y, int width, int height, QRgb colour)
{
    const int64_t x0 = std::max(x, 0);
    const int64_t y0 = std::max(y, 0);
    const int64_t x1 = std::min<int64_t>(int64_t{x} + width, N.width());
    const int64_t y1 = std::min<int64_t>(int64_t{y} + height, N.height());
    for (int64_t row = y0; row < y1; ++row) {
        auto* line = reinterpret_cast<QRgb*>(N.scanLine(static_cast<int>(row)));
        std::fill(line + x0, line + std::max(x0, x1), colour);
    }
}
