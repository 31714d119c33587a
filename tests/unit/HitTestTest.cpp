// SPDX-License-Identifier: GPL-2.0-or-later
// Which area of a skin table a point falls in.
#include <gtest/gtest.h>

#include <array>

#include "ui/skin/HitTest.h"

TEST(HitTestAreasTest, LowerIndexWinsAndEdgesFollowTheRectangleRule)
{
    const std::array<SkinArea, 4> table{{{0, 0, 10, 10, {}}, {5, 5, 10, 10, {}}, {20, 0, 0, 5, {}}, {30, 0, 5, 5, {}}}};
    EXPECT_EQ(HitTestAreas(7, 7, table, 3), 0);   // overlap: index 0
    EXPECT_EQ(HitTestAreas(10, 10, table, 3), 1); // right/bottom edge of 0 is outside
    EXPECT_EQ(HitTestAreas(20, 1, table, 3), NO_AREA); // zero width never hits
    EXPECT_EQ(HitTestAreas(31, 1, table, 2), NO_AREA); // beyond the last index
    EXPECT_EQ(HitTestAreas(31, 1, table, 99), 3);      // last index clipped to the table
    EXPECT_EQ(HitTestAreas(-1, 0, table, 3), NO_AREA);
}
