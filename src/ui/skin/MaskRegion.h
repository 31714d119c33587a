// SPDX-License-Identifier: GPL-2.0-or-later
// Window shapes as plain data. A mask pixel whose red, green and blue are all above 100
// lies outside the window; every other pixel lies inside. The shape is kept as
// horizontal runs of inside pixels, which a toolkit turns into its region type.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/skin/SkinArea.h"

inline constexpr int MASK_LIGHT_THRESHOLD = 100;

constexpr bool IsOutsideMaskPixel(int red, int green, int blue)
{
    return red > MASK_LIGHT_THRESHOLD && green > MASK_LIGHT_THRESHOLD && blue > MASK_LIGHT_THRESHOLD;
}

// Pixels [x0, x1) of row y.
struct MaskRun {
    int32_t y = 0;
    int32_t x0 = 0;
    int32_t x1 = 0;
    bool operator==(const MaskRun&) const = default;
};

// Runs sorted by y, then x, never touching or overlapping within a row.
using MaskRuns = std::vector<MaskRun>;

struct MaskRgb {
    uint8_t red, green, blue;
};

// pixel(x, y) -> MaskRgb for 0 <= x < width, 0 <= y < height.
template <typename PixelFn>
MaskRuns BuildMaskRuns(int width, int height, PixelFn&& pixel)
{
    MaskRuns runs;
    for (int y = 0; y < height; ++y) {
        int start = -1;
        for (int x = 0; x < width; ++x) {
            const MaskRgb c = pixel(x, y);
            const bool inside = !IsOutsideMaskPixel(c.red, c.green, c.blue);
            if (inside && start < 0)
                start = x;
            else if (!inside && start >= 0) {
                runs.push_back({y, start, x});
                start = -1;
            }
        }
        if (start >= 0)
            runs.push_back({y, start, width});
    }
    return runs;
}

// Exclusive-or of the shape with a rectangle: inside the rectangle, pixels of the shape
// are removed and pixels outside it are added. An empty rectangle changes nothing.
void XorRectIntoRuns(MaskRuns& runs, const SkinRect& rect);

// Whether (x, y) lies in the shape. For tests and checks.
bool RunsContain(const MaskRuns& runs, int32_t x, int32_t y);
