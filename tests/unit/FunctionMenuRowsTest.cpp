// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "ui/menus/FunctionMenuRows.h"

namespace {

struct SubmenuCase {
    int row;
    int firstCode;
    int items;
};

// Item i of a row's submenu assigns firstCode + i - 1.
TEST(FunctionMenuRowsTest, SubmenuRows_OfferTheirCodeRanges)
{
    const SubmenuCase cases[] = {
        {7, 11, 6},  // device functions
        {8, 21, 10}, // consumer keys
        {9, 41, 12}, // user macros (at most)
        {10, 31, 8}, // constant macros
    };
    for (const SubmenuCase& c : cases) {
        SCOPED_TRACE(c.row);
        const FunctionSubmenu* submenu = SubmenuOfRow(c.row);
        ASSERT_NE(submenu, nullptr);
        EXPECT_EQ(submenu->firstCode, c.firstCode);
        EXPECT_EQ(submenu->items, c.items);
    }
}

TEST(FunctionMenuRowsTest, AssigningRowsAndRowsOutsideTheMenu_OpenNoSubmenu)
{
    for (int row : {-1, 0, 1, 6, 11, 255})
        EXPECT_EQ(SubmenuOfRow(row), nullptr) << row;
}

} // namespace
