// SPDX-License-Identifier: GPL-2.0-or-later
// Keyboard stops over a skinned window's areas: Tab between stops (a group is one stop),
// arrows within a group.
#include <gtest/gtest.h>

#include <vector>

#include "ui/access/AreaChanges.h"
#include "ui/access/AreaFocus.h"

namespace {

// An area that can take the focus unless a test changes it. Group -1 means it belongs to no group
// and is a stop by itself.
AccessibleArea Area(int id, int group = -1)
{
    AccessibleArea area;
    area.id = id;
    area.group = group;
    return area;
}

// Reading order: a button, a group of three (profiles), a text that takes no focus, a
// disabled button, a group of two, a last button.
std::vector<AccessibleArea> Window()
{
    // The tests reach areas by index, not by id: index 2 is area 11, index 4 is area 2, index 5 is
    // area 3 and index 7 is area 21.
    std::vector<AccessibleArea> areas{Area(1), Area(10, 0), Area(11, 0), Area(12, 0), Area(2),
                                      Area(3), Area(20, 1), Area(21, 1), Area(4)};
    areas[4].focusable = false;
    areas[5].state.disabled = true;
    return areas;
}

// Where Tab (`next`) and backward Tab (`previous`) lead from `current`; a `current` of -1 means
// that nothing has the focus.
struct StopCase {
    const char* what;
    int current;
    int next;
    int previous;
};

} // namespace

TEST(AreaFocusTest, TabVisitsEachStopOnceAndWrapsRound)
{
    const std::vector<AccessibleArea> areas = Window();
    // The stops are 1, the group 10 to 12, the group 20 and 21, and 4. Backward from 20, for
    // example, leaves its group, passes the disabled 3 and the text 2, and lands on 12.
    const StopCase cases[] = {
        {"nothing focused starts at either end", -1, 1, 4},
        {"an id no longer shown counts as nothing", 99, 1, 4},
        {"a group is entered at its first member, either way", 1, 10, 4},
        {"from inside a group Tab leaves it", 11, 20, 1},
        {"text and disabled areas are passed over", 12, 20, 1},
        {"the last stop wraps to the first", 4, 1, 21},
        {"backward into a group lands on its last member", 20, 4, 12},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NextFocusArea(areas, c.current), c.next);
        EXPECT_EQ(PreviousFocusArea(areas, c.current), c.previous);
    }
    EXPECT_EQ(FirstFocusArea(areas), 1);
}

TEST(AreaFocusTest, TabEntersAGroupAtItsChosenMember)
{
    std::vector<AccessibleArea> areas = Window();
    // Either flag marks the chosen member: `checked` here, `selected` in the second group. Tab
    // then enters at that member from both directions instead of at the nearest end.
    areas[2].state.checked = true; // profile 11 is the current one
    areas[7].state.selected = true;
    EXPECT_EQ(NextFocusArea(areas, 1), 11);
    // Area 2 takes no focus itself, but its place in the order still serves as the starting point.
    EXPECT_EQ(PreviousFocusArea(areas, 2), 11);
    EXPECT_EQ(NextFocusArea(areas, 12), 21);
}

TEST(AreaFocusTest, ArrowsMoveWithinTheGroupAndWrapRound)
{
    std::vector<AccessibleArea> areas = Window();
    EXPECT_EQ(AreaInGroup(areas, 10, +1), 11);
    EXPECT_EQ(AreaInGroup(areas, 12, +1), 10);
    EXPECT_EQ(AreaInGroup(areas, 10, -1), 12);
    EXPECT_EQ(AreaInGroup(areas, 21, +1), 20);
    EXPECT_EQ(AreaInGroup(areas, 1, +1), 1) << "no group: the focus stays";
    // An unknown id gives -1, unlike an area without a group, which gives itself back.
    EXPECT_EQ(AreaInGroup(areas, 99, +1), -1);
    areas[2].state.disabled = true;
    EXPECT_EQ(AreaInGroup(areas, 10, +1), 12) << "a disabled member is passed over";
}

TEST(AreaFocusTest, NothingToFocusGivesNoStop)
{
    std::vector<AccessibleArea> areas{Area(1), Area(2)};
    for (AccessibleArea& area : areas)
        area.focusable = false;
    EXPECT_EQ(FirstFocusArea(areas), -1);
    EXPECT_EQ(NextFocusArea(areas, 1), -1);
    EXPECT_EQ(PreviousFocusArea({}, -1), -1);
}

TEST(AreaFocusTest, AOnlyGroupKeepsTheFocusWhereItIs)
{
    const std::vector<AccessibleArea> areas{Area(5, 0), Area(6, 0)};
    // Tab leaves the group, wraps round and meets the same group again. The answer is then the
    // current member 6, not the first one, 5.
    EXPECT_EQ(NextFocusArea(areas, 6), 6);
    EXPECT_EQ(NextFocusArea(areas, -1), 5);
}

TEST(AreaChangesTest, NamesStatesAndTheTreeAreComparedById)
{
    const std::vector<AccessibleArea> before = Window();
    std::vector<AccessibleArea> after = before;
    EXPECT_TRUE(CompareAreas(before, after).Empty());

    after[1].name = "Button 1: Macro 2";
    after[2].state.checked = true;
    // A changed value is reported in `renamed`, just as a changed name is: this is why 21 is
    // listed beside 10.
    after[7].value = "1600 DPI";
    AreaChanges changes = CompareAreas(before, after);
    EXPECT_FALSE(changes.treeChanged);
    EXPECT_EQ(changes.renamed, (std::vector<int>{10, 21}));
    ASSERT_EQ(changes.restated.size(), 1u);
    EXPECT_EQ(changes.restated[0].first, 11);
    // The second part of the pair marks which flags changed; the one set here is `checked`.
    EXPECT_EQ(changes.restated[0].second, (AreaState{false, true, false, false, false})) << "only the flag that flipped";

    after.pop_back();
    EXPECT_TRUE(CompareAreas(before, after).treeChanged) << "an area went";
    // Starts again from `before`, so that the order is the only difference left to find.
    after = before;
    std::swap(after[0], after[8]);
    changes = CompareAreas(before, after);
    EXPECT_TRUE(changes.treeChanged) << "the same areas in another order";
    EXPECT_TRUE(changes.renamed.empty());
}
