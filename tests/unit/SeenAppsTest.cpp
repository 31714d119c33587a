// SPDX-License-Identifier: GPL-2.0-or-later
// The applications seen lately: the least recently focused one goes first, and a name no
// rule can hold is dropped whole, never cut.
#include <gtest/gtest.h>

#include <string>

#include "config/AppProfiles.h"
#include "ui/appprofiles/SeenApps.h"

namespace {

FocusedWindow App(int n) { return {"", "", "app." + std::to_string(n)}; }

TEST(SeenAppsTest, AFullListDropsTheLeastRecentlyFocused_NotTheFirstSeen)
{
    SeenApps seen;
    for (std::size_t i = 0; i < SeenApps::MAX_APPS; ++i)
        seen.Add(App(static_cast<int>(i)));
    seen.Add(App(0)); // the first seen is focused again
    seen.Add(App(-1));
    const std::vector<FocusedWindow> kept = seen.MostRecentFirst();
    ASSERT_EQ(kept.size(), SeenApps::MAX_APPS);
    EXPECT_EQ(kept[0], App(-1));
    EXPECT_EQ(kept[1], App(0));
    EXPECT_EQ(kept.back(), App(2)) << "app.1 was the least recent";
    // Windows differ by any of their names.
    seen.Add({"", "x", "app.5"});
    EXPECT_EQ(seen.MostRecentFirst()[0], (FocusedWindow{"", "x", "app.5"}));
    EXPECT_EQ(seen.Count(), SeenApps::MAX_APPS);
}

TEST(SeenAppsTest, KeptFocus_DropsEachNameLongerThanARulesId)
{
    const std::string longest(APP_ID_MAX_LENGTH, 'a');
    const std::string over = longest + "b";
    EXPECT_EQ(KeptFocus({longest, over, "org.app"}), (FocusedWindow{longest, "", "org.app"}));
    EXPECT_EQ(KeptFocus({over, "Class", over}), (FocusedWindow{"", "Class", ""}));
    // A multi-byte character across the limit is not cut in half either: the name goes.
    EXPECT_EQ(KeptFocus({std::string(APP_ID_MAX_LENGTH - 1, 'a') + "\xC3\xA9", "", ""}), FocusedWindow{});
}

} // namespace
