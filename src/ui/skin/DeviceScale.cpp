// SPDX-License-Identifier: GPL-2.0-or-later
// Skin coordinates at a device pixel ratio (see DeviceScale.h).
#include "ui/skin/DeviceScale.h"

#include <cmath>

namespace {

// NaN already fails the comparison with 0. Infinity passes it, so the finite test keeps it out of
// the integer cast in DeviceEdge.
double Usable(double ratio) { return ratio > 0 && std::isfinite(ratio) ? ratio : 1.0; }

} // namespace

int64_t DeviceEdge(int64_t skin, double ratio)
{
    // With ratio 1.5, edge 1 gives floor(2.0) = 2 and edge -1 gives floor(-1.0) = -1, so halves go
    // up on both sides of 0.
    return static_cast<int64_t>(std::floor(static_cast<double>(skin) * Usable(ratio) + 0.5));
}

MaskRuns DeviceMaskRuns(const MaskRuns& runs, double ratio)
{
    MaskRuns device;
    std::size_t row = 0;
    while (row < runs.size()) {
        std::size_t end = row;
        while (end < runs.size() && runs[end].y == runs[row].y)
            ++end;
        // At ratio 1.5 skin row 0 fills device rows 0 and 1, and row 1 only row 2. At 0.5 row 1
        // has top and bottom both 1 and disappears.
        const int64_t top = DeviceEdge(runs[row].y, ratio);
        const int64_t bottom = DeviceEdge(int64_t{runs[row].y} + 1, ratio);
        for (int64_t y = top; y < bottom; ++y) {
            // Marks where this device row begins in the output, so a run is never joined to one of
            // the row above.
            const std::size_t first = device.size();
            for (std::size_t i = row; i < end; ++i) {
                const auto x0 = static_cast<int32_t>(DeviceEdge(runs[i].x0, ratio));
                const auto x1 = static_cast<int32_t>(DeviceEdge(runs[i].x1, ratio));
                if (x0 >= x1)
                    continue; // below ratio 1 a narrow run may vanish
                if (device.size() > first && device.back().x1 >= x0)
                    device.back().x1 = x1; // a gap that vanished joins its neighbours
                else
                    device.push_back({static_cast<int32_t>(y), x0, x1});
            }
        }
        row = end;
    }
    return device;
}
