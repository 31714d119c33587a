// SPDX-License-Identifier: GPL-2.0-or-later
// Which skin area lies under the pointer.
#pragma once

#include <cstdint>
#include <span>

#include "ui/PageState.h" // NO_AREA
#include "ui/skin/SkinArea.h"

// Tests indices 0..lastIndex in turn and returns the first area containing (px, py), so
// overlapping areas resolve to the lower index; NO_AREA when none does. lastIndex is
// clipped to the table.
uint8_t HitTestAreas(int32_t px, int32_t py, std::span<const SkinArea> table, int lastIndex);
