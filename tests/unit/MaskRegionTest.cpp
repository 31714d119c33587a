// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "ui/skin/MaskRegion.h"

namespace {

// A mask as rows of pixels, for the runs builder.
struct Mask {
    // Pixels are stored row by row, so pixel (x, y) is at y * width + x and the vector must hold
    // width * height entries.
    int width, height;
    std::vector<MaskRgb> pixels;
    MaskRgb& at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
    MaskRuns Runs() const
    {
        // The builder never sees the vector, only this callback, which reads it by reference
        // during the call.
        return BuildMaskRuns(width, height, [&](int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; });
    }
};

Mask Filled(int w, int h, MaskRgb c) { return {w, h, std::vector<MaskRgb>(static_cast<std::size_t>(w * h), c)}; }

// The documented way: the full rectangle, one exclusive-or per light pixel.
std::vector<bool> PerPixelRule(const Mask& m)
{
    // Every pixel starts inside and is visited once, so flipping a light one is the same as
    // removing it.
    std::vector<bool> inside(static_cast<std::size_t>(m.width * m.height), true);
    for (int x = 0; x < m.width; ++x)
        for (int y = 0; y < m.height; ++y) {
            const MaskRgb c = m.pixels[static_cast<std::size_t>(y * m.width + x)];
            if (c.red > 100 && c.green > 100 && c.blue > 100)
                inside[static_cast<std::size_t>(y * m.width + x)] = !inside[static_cast<std::size_t>(y * m.width + x)];
        }
    return inside;
}

TEST(MaskRegionTest, PixelRule_StrictlyAbove100OnAllThreeIsOutside)
{
    // The limit is strict and needs all three channels: 101 everywhere is outside, but a single
    // channel at 100 keeps the pixel inside.
    EXPECT_TRUE(IsOutsideMaskPixel(101, 101, 101));
    EXPECT_TRUE(IsOutsideMaskPixel(255, 255, 255));
    EXPECT_FALSE(IsOutsideMaskPixel(100, 255, 255));
    EXPECT_FALSE(IsOutsideMaskPixel(255, 100, 255));
    EXPECT_FALSE(IsOutsideMaskPixel(255, 255, 100));
    EXPECT_FALSE(IsOutsideMaskPixel(0, 0, 0));
}

TEST(MaskRegionTest, AllDarkIsTheFullRectangleAllLightIsEmpty)
{
    const MaskRuns dark = Filled(4, 3, {0, 0, 0}).Runs();
    // A run is row, first x and the x after the last, so {0, 0, 4} covers x 0 to 3. Equal rows are
    // not joined.
    EXPECT_EQ(dark, (MaskRuns{{0, 0, 4}, {1, 0, 4}, {2, 0, 4}}));
    EXPECT_TRUE(Filled(4, 3, {255, 255, 255}).Runs().empty());
}

TEST(MaskRegionTest, Runs_MatchThePerPixelRuleOnAMixedMask)
{
    Mask m = Filled(23, 9, {10, 10, 10});
    // A fixed seed gives the same mask on each run, and the unsigned arithmetic wraps by
    // definition.
    unsigned seed = 7;
    for (MaskRgb& p : m.pixels) { // thresholds on every channel, mixed
        seed = seed * 1103515245u + 12345u;
        const uint8_t v[] = {100, 101, 0, 255};
        p = {v[(seed >> 8) & 3], v[(seed >> 12) & 3], v[(seed >> 16) & 3]};
    }
    // Two corners are set by hand so the checks below have known answers whatever the generator
    // produced.
    m.at(0, 0) = {101, 101, 101};
    m.at(22, 8) = {100, 255, 255};
    const MaskRuns runs = m.Runs();
    const std::vector<bool> expected = PerPixelRule(m);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            ASSERT_EQ(RunsContain(runs, x, y), expected[static_cast<std::size_t>(y * m.width + x)]) << x << "," << y;
    EXPECT_FALSE(RunsContain(runs, 0, 0));
    EXPECT_TRUE(RunsContain(runs, 22, 8));
    EXPECT_FALSE(RunsContain(runs, 23, 8)); // outside the mask
    for (std::size_t i = 1; i < runs.size(); ++i) // sorted and never touching within a row
        ASSERT_TRUE(runs[i - 1].y < runs[i].y || runs[i - 1].x1 < runs[i].x0);
}

TEST(MaskRegionTest, XorRect_RemovesTheInsidePartAndAddsTheOutsidePart)
{
    // A 6x4 shape whose right column is cut off, and a rectangle reaching past it.
    Mask m = Filled(6, 4, {0, 0, 0});
    for (int y = 0; y < 4; ++y)
        m.at(5, y) = {200, 200, 200};
    MaskRuns runs = m.Runs();
    XorRectIntoRuns(runs, {3, 1, 8, 6}); // x 3..7, y 1..5
    for (int y = -1; y < 8; ++y)
        for (int x = -1; x < 9; ++x) {
            // Column 5 was cut off, so the shape ends at x 4. Pixel (4, 2) is in both and drops
            // out, while (5, 2) is only in the rectangle and is added.
            const bool inShape = x >= 0 && x < 5 && y >= 0 && y < 4;
            const bool inRect = x >= 3 && x < 8 && y >= 1 && y < 6;
            ASSERT_EQ(RunsContain(runs, x, y), inShape != inRect) << x << "," << y;
        }
    // Twice is the identity; an empty rectangle changes nothing.
    XorRectIntoRuns(runs, {3, 1, 8, 6});
    // Comparing the lists works only if the result is merged back into the same runs, not just the
    // same pixels.
    EXPECT_EQ(runs, m.Runs());
    // Left and right are equal, so the rectangle has no columns although it spans rows.
    XorRectIntoRuns(runs, {5, 5, 5, 9});
    EXPECT_EQ(runs, m.Runs());
}

TEST(MaskRegionTest, XorRect_OnRowsAboveTheShapeKeepsOrder)
{
    MaskRuns runs{{0, 0, 2}, {2, 0, 2}};
    XorRectIntoRuns(runs, {1, -2, 4, 1});
    // Rows -2 and -1 are new and must come first. In row 0, x 0 to 1 against x 1 to 3 loses the
    // shared x 1, leaving 0 and 2 to 3. Row 2 is not reached.
    EXPECT_EQ(runs, (MaskRuns{{-2, 1, 4}, {-1, 1, 4}, {0, 0, 1}, {0, 2, 4}, {2, 0, 2}}));
}

TEST(MaskRegionTest, XorRect_HugeRectangleFromABrokenLayoutStaysBounded)
{
    MaskRuns runs{{0, 0, 4}};
    // One run per row would mean over two billion runs. Row 0 keeps only x 2 to 3 and row 1000
    // still gains its run, but the total must stay within the limit below.
    XorRectIntoRuns(runs, {0, 0, 2, INT32_MAX});
    EXPECT_FALSE(RunsContain(runs, 0, 0));
    EXPECT_TRUE(RunsContain(runs, 1, 1000));
    EXPECT_LE(runs.size(), 40000u);
}

} // namespace
