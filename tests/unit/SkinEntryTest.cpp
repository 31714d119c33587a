// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "ui/skin/SkinEntry.h"

namespace {

// A value and the seven fields it must be cut into; tooManyCommas is expected only above six
// commas. The name becomes part of the test's name, so it must be unique and made of letters and
// digits.
struct SplitCase {
    const char* name;
    std::string value;
    std::array<std::string, 7> fields;
    bool tooManyCommas;
};

class SplitSkinEntryTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitSkinEntryTest, CutsLikeTheLayoutFilesExpect)
{
    const SplitCase& c = GetParam();
    // Starts as the opposite of the expected flag, so a call that leaves it unwritten fails in
    // both directions.
    bool tooMany = !c.tooManyCommas;
    const SkinEntryFields got = SplitSkinEntry(c.value, &tooMany);
    EXPECT_EQ(got.field, c.fields);
    EXPECT_EQ(tooMany, c.tooManyCommas);
}

// With k commas the expected fields repeat every k + 1: the k texts before the commas, one empty
// field, then the start again. Field 6 is the uncut rest from there: with four commas field 5 is
// "save" again, so field 6 is "10,20,30,40".
INSTANTIATE_TEST_SUITE_P(
    Commas, SplitSkinEntryTest,
    ::testing::Values(
        SplitCase{"NoCommaIsAllLabel", "Left click", {"Left click", "", "", "", "", "", ""}, false},
        SplitCase{"EmptyValue", "", {"", "", "", "", "", "", ""}, false},
        // k = 1..5: the text after the last comma is lost and the fields cycle.
        SplitCase{"OneCommaCycles", "a,b", {"a", "", "a", "", "a", "", "a,b"}, false},
        SplitCase{"FourCommasHeightEmptyCaptionIsLabel",
                  "save,10,20,30,40",
                  {"save", "10", "20", "30", "", "save", "10,20,30,40"},
                  false},
        SplitCase{"FiveCommasCaptionEmpty", "save,10,20,30,40,Save", {"save", "10", "20", "30", "40", "", "save,10,20,30,40,Save"}, false},
        SplitCase{"SixCommasAllFields", "save,10,20,30,40,Save,", {"save", "10", "20", "30", "40", "Save", ""}, false},
        SplitCase{"EmptyFieldsBetweenCommas", ",,,,,,", {"", "", "", "", "", "", ""}, false},
        SplitCase{"EightCommasRestInField6",
                  "save,10,20,30,40,Save,x,y,z",
                  {"save", "10", "20", "30", "40", "Save", "x,y,z"},
                  true},
        SplitCase{"TwoCommasTrailing", "a,b,", {"a", "b", "", "a", "b", "", "a,b,"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SkinNumberTest, ConvertsLikeWideTextToInteger)
{
    EXPECT_EQ(SkinNumber("  42"), 42);
    // The digits end at the first other character, so a unit after the number is ignored, whereas
    // "x12" has no leading digits and gives 0.
    EXPECT_EQ(SkinNumber("-7px"), -7);
    EXPECT_EQ(SkinNumber("+5"), 5);
    EXPECT_EQ(SkinNumber("x12"), 0);
    EXPECT_EQ(SkinNumber(""), 0);
    // Too large a number stops at the 32-bit maximum instead of wrapping.
    EXPECT_EQ(SkinNumber("99999999999"), INT32_MAX);
}

} // namespace
