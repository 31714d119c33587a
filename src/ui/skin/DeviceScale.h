// SPDX-License-Identifier: GPL-2.0-or-later
// Skin coordinates on a screen with a device pixel ratio. The skin is laid out in
// pixels of its images; a screen at ratio 1.5 shows each of them on 1 or 2 device pixels.
// One rule maps every edge, so pictures, areas and the window's shape meet at the same
// device pixels: an edge at skin coordinate v lies at device coordinate floor(v * ratio
// + 0.5), as the toolkit rounds the window's size.
#pragma once

#include <cstdint>

#include "ui/skin/MaskRegion.h"

// The device coordinate of a skin edge. A ratio that is not above 0 (or not a number)
// counts as 1.
int64_t DeviceEdge(int64_t skin, double ratio);

// The shape at device size: device pixel (X, Y) is inside when the skin pixel whose
// edges enclose it is inside. Rows and runs stay sorted and never touch.
MaskRuns DeviceMaskRuns(const MaskRuns& runs, double ratio);
