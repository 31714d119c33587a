// SPDX-License-Identifier: GPL-2.0-or-later
// Editing a macro event by event as a user does: the built orbax on a private X server,
// the event list's menu opened with a real right click or the Menu key and walked with
// the keyboard, the macro saved with Set, applied, and played from the simulated
// mouse's button.
#include "OrbaxOnX.h"
#include "XDesktop.h"

#include <X11/keysym.h>

using namespace std::chrono_literals;

namespace {

// The first line of the default skin's event list (MACRODISPLAY 2: 436, 104).
constexpr Point FIRST_EVENT_LINE{446, 110};

using EventMenuE2E = OrbaxOnX;

} // namespace

TEST_F(EventMenuE2E, MouseButtonEventsInsertedFromTheMenu_PlayBetweenTheKeys)
{
    Start(OneMacroFileText()); // A down, A up, B down, B up
    // The macro page, once it shows where the event list is.
    const Point listTopLeft{FIRST_EVENT_LINE.x - 10, FIRST_EVENT_LINE.y - 6};
    const auto mainPage = user->Look(listTopLeft, 80, 12);
    user->Click(AreaCentre(MainLayout(), 10));
    ASSERT_TRUE(user->WaitForChange(listTopLeft, 80, 12, mainPage, START_TIMEOUT));

    // On event 0 (A down): Add Backward › Left Button › Up, then › Down, so that the
    // macro reads A down, left down, left up, A up, B down, B up.
    for (const bool press : {false, true}) {
        user->Click(FIRST_EVENT_LINE, 3);
        // Keys typed before the menu is up would go to the window.
        ASSERT_TRUE(user->WaitForMenuAt({FIRST_EVENT_LINE.x + 5, FIRST_EVENT_LINE.y + 5}, START_TIMEOUT));
        for (const unsigned long key : {XK_Down, XK_Down, XK_Right, XK_Right})
            user->Tap(key); // Add Backward, its Left Button, that one's Down
        if (!press)
            user->Tap(XK_Down); // Up
        user->Tap(XK_Return);
    }
    user->Click(AreaCentre(AdvancedLayout(), 5)); // Set: the macro file is saved
    const std::size_t before = console->FeatureReports().size();
    user->Click(AreaCentre(MainLayout(), 3)); // APPLY
    ASSERT_GE(ReportsFrom(before, APPLY_REPORTS).size(), APPLY_REPORTS);
    console->Drain(200ms);
    const std::size_t applied = console->FeatureReports().size();

    console->Send("press " + std::to_string(BUTTON_K3));
    console->Send("release " + std::to_string(BUTTON_K3));
    const auto played = ReportsFrom(applied, 6);
    ASSERT_GE(played.size(), 6u) << orbax->Stderr().toStdString();
    EXPECT_EQ(played[0].bytes, "07 15 04 00 00 00 00 00") << "A down";
    EXPECT_EQ(played[1].bytes.substr(0, 5), "07 16") << "the left button";
    EXPECT_EQ(played[1].bytes.substr(9, 2), "FE") << "left down (active low)";
    EXPECT_EQ(played[2].bytes.substr(9, 2), "FF") << "left up";
    EXPECT_EQ(played[3].bytes, "07 15 00 00 00 00 00 00") << "A up";
    EXPECT_EQ(played[4].bytes, "07 15 05 00 00 00 00 00") << "B down";
    // An inserted event waits its default 30 ms before the next one, more than the
    // minimum gap of an event without a delay.
    EXPECT_GE(played[2].micros - played[1].micros, ShortestPlayedGapUs(30000));
    EXPECT_GE(played[3].micros - played[2].micros, ShortestPlayedGapUs(30000));
    EXPECT_TRUE(orbax->IsRunning());
}
