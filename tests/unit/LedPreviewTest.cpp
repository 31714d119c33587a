// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "config/ProfileConfig.h"
#include "device/ApplyConfiguration.h"
#include "device/LedPreview.h"
#include "seams/Seams.h"
#include "SeamsFixture.h"

using namespace std::chrono_literals;

namespace {

// What the painting would see at each wake-up of the thread.
struct Phase {
    std::chrono::milliseconds at;
    int32_t level;
    bool dark;
    bool operator==(const Phase&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Phase& p)
{
    return os << "{" << p.at.count() << "ms level " << p.level << (p.dark ? " dark}" : " lit}");
}

class LedPreviewTest : public SeamsFixture {
protected:
    void SetUp() override
    {
        SeamsFixture::SetUp();
        clock.onSleep = [this](std::chrono::milliseconds now) {
            phases.push_back({now, g_nLedPreviewLevel, g_bLedPreviewDark});
            if (onWake)
                onWake(now);
        };
    }
    FakeDevice Device() const override
    {
        FakeDevice device;
        device.virtualTime = true;
        return device;
    }
    // Runs the preview while the colour page stays for `steps` checks.
    void Run(int steps)
    {
        g_bLedPreviewRunning = true;
        int checks = 0;
        LedPreviewThread([&] { return checks++ < steps; });
    }

    std::vector<Phase> phases;
    std::function<void(std::chrono::milliseconds)> onWake;
};

TEST_F(LedPreviewTest, FastBlinkStepsThroughLevelsEvery800ms)
{
    g_nAppliedLedStatus = 1;
    g_Config.DPI_LEVEL = 0;
    Run(5);
    const std::vector<Phase> expected = {
        {800ms, 1, true}, {1600ms, 1, false}, {2400ms, 2, true}, {3200ms, 2, false}, {4000ms, 3, true},
    };
    EXPECT_EQ(phases, expected);
    EXPECT_FALSE(g_bLedPreviewRunning); // leaving the page ends the thread at its next check
    EXPECT_EQ(host.repaints, 5);
}

TEST_F(LedPreviewTest, SlowBlinkWrapsAfterLevel3)
{
    g_nAppliedLedStatus = 0;
    g_Config.DPI_LEVEL = 3;
    Run(2);
    EXPECT_EQ(phases, (std::vector<Phase>{{1200ms, 0, true}, {2400ms, 0, false}}));
}

TEST_F(LedPreviewTest, LevelChangeShowsTheNewLevelFor2sThenBlinksOn)
{
    g_nAppliedLedStatus = 1;
    g_Config.DPI_LEVEL = 0;
    onWake = [](std::chrono::milliseconds now) {
        if (now == 800ms)
            g_Config.DPI_LEVEL = 2;
    };
    Run(3);
    const std::vector<Phase> expected = {
        {800ms, 1, true},
        {2800ms, 2, false}, // the 2 s hold already shows the new level, lit
        {3600ms, 2, false}, // the new level shown
        {4400ms, 3, true},  // blinking on from it
    };
    EXPECT_EQ(phases, expected);
}

TEST_F(LedPreviewTest, SteadyAndOffModesFollowTheCurrentLevel)
{
    g_nAppliedLedStatus = 2;
    g_Config.DPI_LEVEL = 1;
    g_bLedPreviewDark = true;
    onWake = [](std::chrono::milliseconds now) {
        if (now == 1200ms)
            g_Config.DPI_LEVEL = 3;
    };
    Run(2);
    EXPECT_EQ(phases, (std::vector<Phase>{{1200ms, 1, false}, {2400ms, 3, false}}));

    phases.clear();
    g_nAppliedLedStatus = 3;
    Run(2);
    EXPECT_EQ(phases, (std::vector<Phase>{{3600ms, 3, true}, {4800ms, 3, true}}));
}

TEST_F(LedPreviewTest, NotOnTheColourPageEndsAtOnce)
{
    Run(0);
    EXPECT_TRUE(phases.empty());
    EXPECT_FALSE(g_bLedPreviewRunning);
}

TEST_F(LedPreviewTest, StartLedPreview_OnlyOneThreadAtATime)
{
    ResetSeams(); // the steady clock: the thread really runs
    g_bLedPreviewRunning = true; // one is running
    // Shared with the detached thread, which may outlive this test by a moment.
    const auto calls = std::make_shared<std::atomic<int>>(0);
    StartLedPreview([calls] { return ++*calls, false; });
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(*calls, 0);

    g_bLedPreviewRunning = false;
    StartLedPreview([calls] { return ++*calls, false; });
    // One look at the start, one more after the thread has cleared the flag.
    for (int i = 0; i < 200 && *calls < 2; ++i)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(*calls, 2);
    EXPECT_FALSE(g_bLedPreviewRunning);
}

TEST_F(LedPreviewTest, PageOpenedAgainAsThePreviewEnds_KeepsBlinking)
{
    g_nAppliedLedStatus = 1;
    // The page is left, then opened again just before the thread clears its flag: that
    // start finds the flag still set and starts nothing.
    const std::vector<bool> looks = {true, false, true, true, false, false};
    std::size_t next = 0;
    g_bLedPreviewRunning = true;
    LedPreviewThread([&] { return next < looks.size() && looks[next++]; });
    EXPECT_EQ(phases.size(), 2u);
    EXPECT_EQ(next, looks.size());
    EXPECT_FALSE(g_bLedPreviewRunning);
}

} // namespace
