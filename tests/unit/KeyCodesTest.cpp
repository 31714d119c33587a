// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <set>

#include "macros/KeyCodes.h"

namespace {

// Checks the two conversions between virtual key codes and keyboard usages against each other. The
// first test compares chosen pairs with fixed numbers in both directions. The second walks through
// all 256 codes, collects the usages that differ from their key, and uses that set to tell which
// usages have to come back unchanged.
TEST(KeyCodesTest, VirtualKeyToUsage_TableEntries)
{
    // Each pair is {virtual key, usage}: 65 must give 4, and 4 must give 65 again.
    const std::pair<int, int> pairs[] = {
        {8, 42}, {9, 43}, {12, 156}, {13, 40}, {19, 72}, {20, 57}, {27, 41}, {32, 44},
        {33, 75}, {34, 78}, {35, 77}, {36, 74}, {37, 80}, {38, 82}, {39, 79}, {40, 81},
        {41, 119}, {43, 116}, {44, 70}, {45, 73}, {46, 76}, {47, 117}, {48, 39}, {49, 30},
        {57, 38}, {65, 4}, {90, 29}, {91, 227}, {92, 231}, {93, 101}, {96, 98}, {97, 89},
        {105, 97}, {106, 85}, {107, 87}, {108, 159}, {109, 86}, {110, 99}, {111, 84},
        {112, 58}, {123, 69}, {124, 104}, {135, 115}, {144, 83}, {145, 71}, {160, 225},
        {161, 229}, {162, 224}, {163, 228}, {164, 226}, {165, 230}, {186, 51}, {187, 46},
        {188, 54}, {189, 45}, {190, 55}, {191, 56}, {192, 50}, {219, 47}, {220, 49},
        {221, 48}, {222, 52},
    };
    for (auto [vk, usage] : pairs) {
        EXPECT_EQ(VirtualKeyToUsage(static_cast<uint8_t>(vk)), usage) << vk;
        EXPECT_EQ(UsageToVirtualKey(static_cast<uint8_t>(usage)), vk) << usage;
    }
}

TEST(KeyCodesTest, Conversions_AreExactInversesAndPassEverythingElseThrough)
{
    std::set<int> mappedUsages;
    int mapped = 0;
    for (int vk = 0; vk < 256; ++vk) {
        const uint8_t usage = VirtualKeyToUsage(static_cast<uint8_t>(vk));
        // A code that comes back as itself counts as not mapped. Its way back is not checked here,
        // since the same number may be the usage of another key.
        if (usage == vk)
            continue;
        ++mapped;
        // insert reports false for a usage already present. Two keys sharing one usage could not
        // both be converted back.
        EXPECT_TRUE(mappedUsages.insert(usage).second) << "two keys give usage " << int(usage);
        EXPECT_EQ(UsageToVirtualKey(usage), vk);
    }
    EXPECT_EQ(mapped, 120); // every pair of the table
    for (int usage = 0; usage < 256; ++usage) {
        // Usages claimed by a key were checked in the first loop; the rest must pass through as
        // they are.
        if (!mappedUsages.count(usage)) {
            EXPECT_EQ(UsageToVirtualKey(static_cast<uint8_t>(usage)), usage) << usage;
        }
    }
    for (int code : {16, 17, 18, 240, 241, 242, 0, 255}) {
        EXPECT_EQ(VirtualKeyToUsage(static_cast<uint8_t>(code)), code);
    }
    EXPECT_EQ(UsageToVirtualKey(53), 53); // the grave accent is recorded as 50, never 53
}

} // namespace
