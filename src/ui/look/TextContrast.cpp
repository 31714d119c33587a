// SPDX-License-Identifier: GPL-2.0-or-later
// Readable text colours (see TextContrast.h).
#include "ui/look/TextContrast.h"

#include <algorithm>
#include <cmath>

namespace {

double Linear(uint8_t channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(TextRgb colour)
{
    return 0.2126 * Linear(colour.r) + 0.7152 * Linear(colour.g) + 0.0722 * Linear(colour.b);
}

// Pure red at every lightness, as one scale: 0 is black, 255 full red, 510 white (the
// green and blue added above 255 keep the hue while it turns pink).
constexpr int ERROR_LEVEL = 0xc0;
constexpr int WHITE_LEVEL = 510;

TextRgb RedAtLevel(int level)
{
    const auto red = static_cast<uint8_t>(std::min(level, 255));
    const auto tint = static_cast<uint8_t>(std::max(level - 255, 0));
    return TextRgb{red, tint, tint};
}

} // namespace

double ContrastRatio(TextRgb a, TextRgb b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TextRgb ReadableErrorColour(TextRgb background)
{
    // Towards whichever end of the scale stands out more from the background; that end
    // (black or white) always reaches the ratio, so the walk ends there at the latest.
    const bool lighter = ContrastRatio(TextRgb{255, 255, 255}, background) > ContrastRatio(TextRgb{}, background);
    const int step = lighter ? 1 : -1;
    const int last = lighter ? WHITE_LEVEL : 0;
    int level = ERROR_LEVEL;
    while (level != last && ContrastRatio(RedAtLevel(level), background) < READABLE_TEXT_CONTRAST)
        level += step;
    return RedAtLevel(level);
}
