// SPDX-License-Identifier: GPL-2.0-or-later
// The event list's line under the pointer, from the item height and the scroll.
#include <gtest/gtest.h>

#include "macros/EventMenu.h"

TEST(EventMenuLine, LineUnderThePointer_FromItemHeightAndScroll)
{
    const struct {
        int32_t height, top, listTop, y, line;
    } cases[] = {
        {16, 0, 100, 100, 0},  {16, 0, 100, 115, 0}, {16, 0, 100, 116, 1}, // first pixel of line 1
        {16, 10, 100, 100, 10},                                             // scrolled by ten lines
        {16, 0, 100, 99, 0},                                                // above: -1/16 truncates to 0
        {0, 5, 100, 500, 0},                                                // no height: line 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(EventListLineAt(c.height, c.top, c.listTop, c.y), c.line) << c.y;
}
