// SPDX-License-Identifier: GPL-2.0-or-later
// Which skin area lies under the pointer (see HitTest.h).
#include "ui/skin/HitTest.h"

#include <algorithm>

uint8_t HitTestAreas(int32_t px, int32_t py, std::span<const SkinArea> table, int lastIndex)
{
    const int last = std::min<int>(lastIndex, static_cast<int>(table.size()) - 1);
    for (int i = 0; i <= last && i < NO_AREA; ++i)
        if (table[i].Contains(px, py))
            return static_cast<uint8_t>(i);
    return NO_AREA;
}
