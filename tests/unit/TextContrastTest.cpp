// SPDX-License-Identifier: GPL-2.0-or-later
// The contrast ratio of two colours and the error red that reads on any background.
#include <gtest/gtest.h>

#include "ui/look/TextContrast.h"

namespace {

constexpr TextRgb BLACK{0, 0, 0};
constexpr TextRgb WHITE{255, 255, 255};
// The preferred error colour; ReadableErrorColour must return exactly this wherever it has enough
// contrast.
constexpr TextRgb ERROR_RED{0xc0, 0, 0};

TEST(TextContrast, ContrastRatio_KnownPairs)
{
    struct Case {
        TextRgb a, b;
        double ratio;
    };
    const Case cases[] = {
        {BLACK, WHITE, 21.0},
        {WHITE, BLACK, 21.0}, // the order does not matter
        {WHITE, WHITE, 1.0},
        {TextRgb{0x77, 0x77, 0x77}, WHITE, 4.48}, // the grey that just fails on white
        {ERROR_RED, TextRgb{0x2b, 0x2b, 0x2b}, 2.19}, // the old error line on a dark theme
    };
    // The tolerance is there because the expected ratios are rounded to two decimals.
    for (const Case& c : cases)
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01) << c.ratio;
}

TEST(TextContrast, ErrorColour_KeepsTheRedWhereItReads_ElseTheClosestRedThatDoes)
{
    struct Case {
        const char* name;
        TextRgb background;
        TextRgb error;
    };
    // On a dark background red rises first, and green and blue follow only once red is at 255:
    // black needs just 0xeb, while the dark theme needs full red plus 0x6f of both. On mid grey
    // the red goes down instead, to 0x3a.
    const Case cases[] = {
        {"white", WHITE, ERROR_RED},
        {"light theme", TextRgb{0xef, 0xf0, 0xf1}, ERROR_RED},
        {"dark theme: lighter, then pink", TextRgb{0x31, 0x36, 0x3b}, TextRgb{0xff, 0x6f, 0x6f}},
        {"black: brighter red", BLACK, TextRgb{0xeb, 0, 0}},
        {"mid grey: darker red", TextRgb{0x80, 0x80, 0x80}, TextRgb{0x3a, 0, 0}},
    };
    for (const Case& c : cases) {
        const TextRgb error = ReadableErrorColour(c.background);
        EXPECT_EQ(error, c.error) << c.name << ": " << int(error.r) << "," << int(error.g) << "," << int(error.b);
        EXPECT_GE(ContrastRatio(error, c.background), READABLE_TEXT_CONTRAST) << c.name;
    }
}

TEST(TextContrast, ErrorColour_ReadsAndStaysRedOnEveryGreyAndTintedBackground)
{
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int v = 0; v <= 255; ++v) {
        const auto c = static_cast<uint8_t>(v);
        // Each step tries a grey and two tints; for 200 these are 200,200,200 then 200,100,200 and
        // 100,200,100.
        for (const TextRgb background : {TextRgb{c, c, c}, TextRgb{c, static_cast<uint8_t>(c / 2), c},
                                         TextRgb{static_cast<uint8_t>(c / 2), c, static_cast<uint8_t>(c / 2)}}) {
            const TextRgb error = ReadableErrorColour(background);
            EXPECT_GE(ContrastRatio(error, background), READABLE_TEXT_CONTRAST) << v;
            EXPECT_EQ(error.g, error.b) << v;
            // Green and blue may leave 0 only when red is already full, so ff6f6f passes and a
            // washed-out c04040 would not.
            EXPECT_TRUE(error.r == 255 || error.g == 0) << "a red of one hue: " << v;
        }
    }
}

} // namespace
