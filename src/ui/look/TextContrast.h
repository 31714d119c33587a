// SPDX-License-Identifier: GPL-2.0-or-later
// Text colours that stay readable on any desktop theme: the contrast ratio of two colours
// (WCAG 2 relative luminance) and the error red of the utility's own dialogs, made lighter
// or darker until it reads against the dialog's background.
#pragma once

#include <cstdint>

struct TextRgb {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const TextRgb&, const TextRgb&) = default;
};

// Body text needs at least this ratio to be read comfortably (WCAG 2 level AA).
inline constexpr double READABLE_TEXT_CONTRAST = 4.5;

// From 1 (the same luminance) to 21 (black on white); the order of the two does not matter.
double ContrastRatio(TextRgb a, TextRgb b);

// The error red (#c00000) where it is readable on `background` (light themes), else the
// closest red or pink (dark themes) or darker red (mid greys) that reaches
// READABLE_TEXT_CONTRAST. Some such colour exists for every background.
TextRgb ReadableErrorColour(TextRgb background);
