// SPDX-License-Identifier: GPL-2.0-or-later
// A macro recorded and played as a user would do it: the built orbax on a private X
// server with the simulated mouse; the test clicks the window's areas and types keys
// through XTest, sets the repeat count (which saves), applies, and presses the mouse
// button that carries the macro. The mouse must get the recorded keys in order, each
// after its recorded delay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "OrbaxOnX.h"
#include "TempFolder.h"
#include "config/IniFile.h"
#include "macros/MacroFile.h"

#include <X11/keysym.h>

using namespace std::chrono_literals;

namespace {

constexpr long TOLERANCE_US = 2000;
constexpr int MIN_EVENT_GAP_MS = 15;

} // namespace

using RecordMacro = OrbaxOnX;

TEST_F(RecordMacro, RecordedOnTheMacroPage_PlaysTheKeysWithTheRecordedDelays)
{
    Start(EmptyUserMacroFile());
    const auto macroFile = install.Folder() / "Macro_EN.dat";
    const auto mainLayout = MainLayout();
    const auto advancedLayout = AdvancedLayout();
    user->Click(AreaCentre(mainLayout, 10));   // the macro page
    user->Click(AreaCentre(advancedLayout, 4)); // Record
    user->Key(XK_a, true);
    std::this_thread::sleep_for(80ms);
    user->Key(XK_a, false);
    std::this_thread::sleep_for(120ms);
    user->Key(XK_b, true);
    std::this_thread::sleep_for(40ms);
    user->Key(XK_b, false);
    std::this_thread::sleep_for(100ms);
    user->Click(AreaCentre(advancedLayout, 4)); // Stop
    user->Click(AreaCentre(advancedLayout, 5)); // Set: the repeat count, and the file is saved

    MacroSlot saved{};
    const auto recorded = [&] {
        saved = DecodeMacroSlot(ReadIniString(macroFile, "Macros", "0", MACRO_VALUE_CHARS + 1));
        return saved.nEventCount == 4;
    };
    for (int i = 0; i < 30 && !recorded(); ++i)
        std::this_thread::sleep_for(100ms);
    ASSERT_EQ(saved.nEventCount, 4) << orbax->Stderr().toStdString();
    const int expected[][2] = {{4, 1}, {4, 2}, {5, 1}, {5, 2}};
    for (int e = 0; e < 4; ++e) {
        EXPECT_EQ(saved.Events[e].code, expected[e][0]) << e;
        EXPECT_EQ(saved.Events[e].type, expected[e][1]) << e;
    }
    EXPECT_NEAR(saved.Delay(0), 80, 40);
    EXPECT_NEAR(saved.Delay(1), 120, 40);
    EXPECT_EQ(saved.Delay(3), 30);

    const std::size_t before = console->FeatureReports().size();
    user->Click(AreaCentre(mainLayout, 3)); // APPLY
    ASSERT_TRUE(console->WaitFor([&](const auto&) { return console->FeatureReports().size() >= before + APPLY_REPORTS; },
                                START_TIMEOUT));
    console->Drain(200ms);
    const std::size_t applied = FeaturesAfter(console->Lines(), 0).size();

    // Each report at the recorded delay after the one before, on a timetable from the
    // first (the player never lets lateness add up). One late wake-up of a thread on a
    // busy machine is not the player's fault: three presses, and one must be on time.
    const std::string keysReleased = "07 15 00 00 00 00 00 00";
    const std::vector<std::string> keys = {"07 15 04 00 00 00 00 00", keysReleased, "07 15 05 00 00 00 00 00",
                                           keysReleased};
    constexpr std::size_t REPORTS_PER_PRESS = 6; // the four events, then buttons and keys released
    long bestWorst = -1;
    for (int attempt = 0; attempt < 3 && (bestWorst < 0 || bestWorst > TOLERANCE_US); ++attempt) {
        const std::size_t first = applied + attempt * REPORTS_PER_PRESS;
        console->Send("press " + std::to_string(BUTTON_K3));
        console->Send("release " + std::to_string(BUTTON_K3));
        ASSERT_TRUE(console->WaitFor([&](const auto& lines) { return FeaturesAfter(lines, 0).size() >= first + REPORTS_PER_PRESS; },
                                    START_TIMEOUT));
        console->Drain(100ms);
        const auto all = FeaturesAfter(console->Lines(), 0);
        ASSERT_GE(all.size(), first + REPORTS_PER_PRESS);
        long worst = 0, due = 0;
        for (int e = 0; e < 4; ++e) {
            const FeatureLine& report = all[first + e];
            ASSERT_EQ(report.bytes, keys[e]) << "press " << attempt << ", event " << e;
            if (e > 0)
                due += 1000L * std::max<int>(saved.Delay(e - 1), MIN_EVENT_GAP_MS);
            worst = std::max(worst, std::abs(report.micros - all[first].micros - due));
        }
        if (bestWorst < 0 || worst < bestWorst)
            bestWorst = worst;
    }
    EXPECT_LE(bestWorst, TOLERANCE_US) << "µs off the recorded timetable, best of three presses";
    EXPECT_TRUE(orbax->IsRunning());
}
