// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "config/ProfileConfig.h"
#include "macros/MacroSlot.h"
#include "SeamsFixture.h"
#include "ui/menus/FunctionMenu.h"

namespace {

// Rows count from 1 and each covers H pixel lines. With H = 30, y = 270 and y = 299 are both in
// row 10, while y = 300 is past the last row.
TEST(FunctionMenuTest, RowAt_LeftAndTopEdgesInsideRightAndBottomOutside)
{
    constexpr int W = 220, H = 30, ROWS = 10;
    const struct {
        int x, y, row;
    } cases[] = {
        {0, 0, 1},        {W - 1, H - 1, 1}, {0, H, 2},      {W, 0, NO_ROW},         {-1, 5, NO_ROW},
        {5, -1, NO_ROW},  {5, 9 * H, 10},    {5, 10 * H - 1, 10},
        {5, 10 * H, NO_ROW}, // the window's last pixel line belongs to no row
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuRowAt(c.x, c.y, W, H, ROWS), c.row) << c.x << "," << c.y;
    EXPECT_EQ(MenuRowAt(0, 0, W, H, 0), NO_ROW) << "an empty submenu has no rows";
    EXPECT_EQ(MenuRowAt(0, 0, W, 0, ROWS), NO_ROW) << "rows of height 0 contain nothing";
}

// With a single row, a step leads back to that row. From NO_ROW a step down lights the first row
// and a step up the last.
TEST(FunctionMenuTest, StepRow_WrapsRoundBothEndsAndStartsFromNoRow)
{
    const struct {
        int row, step, rows, lit;
    } cases[] = {
        {NO_ROW, +1, 10, 1}, {NO_ROW, -1, 10, 10}, {1, +1, 10, 2},  {10, +1, 10, 1},
        {1, -1, 10, 10},     {5, -1, 10, 4},       {1, +1, 1, 1},   {0, -1, 6, 6},
        {NO_ROW, +1, 0, NO_ROW}, // a submenu without items lights nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(StepMenuRow(c.row, c.step, c.rows), c.lit) << c.row << " step " << c.step << " of " << c.rows;
}

// The tests above pass everything as arguments; these depend on g_nMacroCount and g_Config, which
// they set before asking.
class FunctionSubmenuTest : public SeamsFixture {};

// The offset is (row - items) * h from the top of the menu. Row 9 with 12 macros gives -3 * h, so
// the submenu begins above the menu; with one macro it gives 8 * h.
TEST_F(FunctionSubmenuTest, EachRowOpensItsSubmenuBesideIt)
{
    constexpr int h = 30;
    const struct {
        const char* name;
        int row;
        int16_t macros;
        int items;
        int offset;
        int32_t first, last;
    } cases[] = {
        {"device functions", 7, 0, 6, h, 11, 16},
        {"consumer keys", 8, 0, 10, -2 * h, 21, 30},
        {"12 user macros: 3 rows above the menu", 9, 12, 12, -3 * h, 41, 52},
        {"one user macro: beside row 9", 9, 1, 1, 8 * h, 41, 41},
        {"no user macros: nothing to show", 9, 0, 0, 9 * h, 41, 40},
        {"constant macros", 10, 0, 8, 2 * h, 31, 38},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the queries below, since the size of the user macro submenu, and with it the
        // offset, follows this count.
        g_nMacroCount = c.macros;
        EXPECT_EQ(SubmenuItemCount(c.row), c.items);
        EXPECT_EQ(SubmenuOffset(c.row, h), c.offset);
        // An empty submenu has no first or last item to ask for; its last code in the table, 40,
        // lies below its first.
        if (c.items > 0) {
            EXPECT_EQ(SubmenuItemCode(c.row, 1), c.first);
            EXPECT_EQ(SubmenuItemCode(c.row, c.items), c.last);
        }
        // The submenu's last row lines up with the row that opened it.
        EXPECT_EQ(c.offset + c.items * h, c.row * h);
    }
    for (int row : {0, 1, 6, 11, NO_ROW})
        EXPECT_EQ(SubmenuItemCount(row), 0) << row;
}

TEST_F(FunctionSubmenuTest, RowFacts_CurrentFunctionSubmenusAndTheEmptyMacroRow)
{
    g_Config.K[2] = FUNC_BUTTON4;
    // Item 3 of the consumer keys is code 21 + 2 = 23.
    g_Config.K[3] = SubmenuItemCode(MENU_ROW_CONSUMER_KEYS, 3);
    g_nMacroCount = 0;
    // The facts are worked out while this table is being built, so both slots and the macro count
    // must be set before it. In each triple the first value marks the slot's current function, the
    // second a row that opens a submenu and the third a row that does nothing.
    const struct {
        const char* name;
        MenuRowFacts facts, expected;
    } cases[] = {
        {"the slot's own row", FunctionMenuRowFacts(2, 4), {true, false, false}},
        {"another slot's row", FunctionMenuRowFacts(3, 4), {false, false, false}},
        {"a submenu row holding the function is no choice itself",
         FunctionMenuRowFacts(3, MENU_ROW_CONSUMER_KEYS), {false, true, false}},
        {"no macros: the macro row does nothing", FunctionMenuRowFacts(2, MENU_ROW_USER_MACROS), {false, true, true}},
        {"the submenu item holding it", SubmenuItemFacts(3, MENU_ROW_CONSUMER_KEYS, 3), {true, false, false}},
        {"its neighbour", SubmenuItemFacts(3, MENU_ROW_CONSUMER_KEYS, 4), {false, false, false}},
        {"the same code offered by no submenu row", SubmenuItemFacts(3, 4, 3), {false, false, false}},
        {"a slot out of range", FunctionMenuRowFacts(BUTTON_COUNT, 4), {false, false, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.facts, c.expected) << c.name;
    // The facts in the table do not follow this change, so the row has to be asked again.
    g_nMacroCount = 1;
    EXPECT_FALSE(FunctionMenuRowFacts(2, MENU_ROW_USER_MACROS).doesNothing) << "one macro to offer";
}

} // namespace
