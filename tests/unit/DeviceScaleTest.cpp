// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ui/skin/DeviceScale.h"

namespace {

using Picture = std::vector<std::string>; // '#' inside, '.' outside

MaskRuns RunsOf(const Picture& picture)
{
    const int width = picture.empty() ? 0 : static_cast<int>(picture[0].size());
    return BuildMaskRuns(width, static_cast<int>(picture.size()), [&](int x, int y) {
        return picture[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#' ? MaskRgb{0, 0, 0}
                                                                                         : MaskRgb{255, 255, 255};
    });
}

Picture PictureOf(const MaskRuns& runs, int width, int height)
{
    Picture picture(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '.'));
    for (const MaskRun& run : runs)
        for (int x = run.x0; x < run.x1; ++x)
            picture.at(static_cast<std::size_t>(run.y)).at(static_cast<std::size_t>(x)) = '#';
    return picture;
}

// A skin corner in small: a rounded top, a notch at the bottom.
const Picture CORNER = {
    ".##.",
    "####",
    "##.#",
};

struct RatioCase {
    double ratio;
    Picture device;
};

} // namespace

// Each ratio a desktop offers, drawn out pixel by pixel: the edges of every skin pixel
// land where floor(v * ratio + 0.5) puts them, so no device row or column is lost or
// doubled and the shape meets the picture composed with the same edges.
TEST(DeviceScaleTest, DeviceMaskRuns_AtEachRatio_GiveTheExpectedDevicePixels)
{
    const RatioCase cases[] = {
        {1, CORNER},
        {1.25, {".###.", "#####", "#####", "###.#"}},
        {1.5, {"..###.", "..###.", "######", "###..#", "###..#"}},
        {1.75, {"..###..", "..###..", "#######", "#######", "####.##"}},
        {2, {"..####..", "..####..", "########", "########", "####..##", "####..##"}},
        {0.5, {".#", "#."}},
    };
    for (const RatioCase& c : cases) {
        const int width = static_cast<int>(c.device[0].size());
        const int height = static_cast<int>(c.device.size());
        EXPECT_EQ(DeviceEdge(4, c.ratio), width) << c.ratio;
        EXPECT_EQ(DeviceEdge(3, c.ratio), height) << c.ratio;
        EXPECT_EQ(PictureOf(DeviceMaskRuns(RunsOf(CORNER), c.ratio), width, height), c.device) << "ratio " << c.ratio;
    }
}

// The same rule said the other way round, on a mask large enough for every remainder:
// a device pixel belongs to the skin pixel ceil((X + 0.5) / ratio) - 1.
TEST(DeviceScaleTest, DeviceMaskRuns_EveryDevicePixelTakesTheSkinPixelItLiesIn)
{
    Picture skin(13, std::string(17, '#'));
    unsigned seed = 11;
    for (std::string& row : skin)
        for (char& c : row) {
            seed = seed * 1103515245u + 12345u;
            c = (seed >> 16) % 3 == 0 ? '.' : '#';
        }
    const MaskRuns runs = RunsOf(skin);
    for (const double ratio : {1.25, 1.5, 1.75, 2.0, 2.25, 3.0}) {
        const MaskRuns device = DeviceMaskRuns(runs, ratio);
        const auto skinOf = [ratio](int64_t d) { return static_cast<int>(std::ceil((d + 0.5) / ratio)) - 1; };
        for (int64_t y = 0; y < DeviceEdge(13, ratio); ++y)
            for (int64_t x = 0; x < DeviceEdge(17, ratio); ++x)
                ASSERT_EQ(RunsContain(device, static_cast<int32_t>(x), static_cast<int32_t>(y)),
                          RunsContain(runs, skinOf(x), skinOf(y)))
                    << "ratio " << ratio << " at " << x << "," << y;
        for (std::size_t i = 1; i < device.size(); ++i) // sorted, never touching within a row
            ASSERT_TRUE(device[i - 1].y < device[i].y || device[i - 1].x1 < device[i].x0) << ratio;
    }
}

TEST(DeviceScaleTest, DeviceMaskRuns_BelowRatioOne_RunsWhoseGapVanishesJoin)
{
    const MaskRuns runs = RunsOf({"#.##"});
    EXPECT_EQ(DeviceMaskRuns(runs, 0.5), (MaskRuns{{0, 0, 2}}));
}

TEST(DeviceScaleTest, DeviceEdge_ARatioThatIsNoRatioCountsAsOne)
{
    for (const double bad : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(DeviceEdge(7, bad), 7) << bad;
        EXPECT_EQ(DeviceMaskRuns(RunsOf(CORNER), bad), RunsOf(CORNER)) << bad;
    }
}
