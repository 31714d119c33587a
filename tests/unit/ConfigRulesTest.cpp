// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "config/ConfigRules.h"
#include "config/FunctionCodes.h"
#include "SeamsFixture.h"

namespace {

// Exercises the rules that edit and repair a mouse profile: button codes, DPI levels, fire time,
// macro mode, USB speed and language. Most tests work on the shared global g_Config, which the
// fixture loads with the built-in defaults, so a test sets just the fields it depends on, calls
// one rule and reads the global back. The NormaliseProfile tests pass in their own record, which
// is changed in place. Table-driven tests reuse g_Config from case to case, so each case first
// sets the fields its rule reads.
class ConfigRulesTest : public SeamsFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first so that the defaults are the last thing written.
        // SetBuiltInDefaults leaves MACRO_MODE2 alone, so tests that depend on that field set it
        // themselves.
        SeamsFixture::SetUp();
        SetBuiltInDefaults();
    }
    void SetK(std::array<int32_t, 6> k) { std::copy(k.begin(), k.end(), g_Config.K); }
    void SetEnabled(std::array<uint8_t, 4> en) { std::copy(en.begin(), en.end(), g_Config.DPI_SET_EN); }
    // Copies the C array into a std::array, because EXPECT_EQ compares std::array by content.
    std::array<int32_t, 6> K() const { return {g_Config.K[0], g_Config.K[1], g_Config.K[2], g_Config.K[3], g_Config.K[4], g_Config.K[5]}; }
    std::array<uint8_t, 4> Enabled() const { return {g_Config.DPI_SET_EN[0], g_Config.DPI_SET_EN[1], g_Config.DPI_SET_EN[2], g_Config.DPI_SET_EN[3]}; }
};

struct AssignCase {
    std::array<int32_t, 6> before;
    int slot;
    int32_t code;
    std::array<int32_t, 6> after;
};

// Code 1 must stay on at least one slot. When its last holder is reassigned, the following slot
// takes it and loses its own code: slot 2 going from 1 to 3 turns slot 3 from 5 into 1. Slot 5 has
// no following slot, so there the requested 21 gives way to 1.
TEST_F(ConfigRulesTest, AssignButtonFunction_KeepsOnePrimaryClick)
{
    const AssignCase cases[] = {
        // another button still has the primary click: only the slot changes
        {{1, 2, 3, 5, 4, 6}, 1, 41, {1, 41, 3, 5, 4, 6}},
        // the only primary click on slot 2 goes: slot 3 takes it
        {{2, 2, 1, 5, 4, 6}, 2, 3, {2, 2, 3, 1, 4, 6}},
        // slot 5 was the only one: it ends on the primary click again
        {{2, 2, 3, 5, 4, 1}, 5, 21, {2, 2, 3, 5, 4, 1}},
        // slot 0 was the only one: slot 1 takes it
        {{1, 2, 3, 5, 4, 6}, 0, 2, {2, 1, 3, 5, 4, 6}},
    };
    for (const auto& c : cases) {
        SetK(c.before);
        AssignButtonFunction(c.slot, c.code);
        EXPECT_EQ(K(), c.after) << "slot " << c.slot << " code " << c.code;
    }
}

struct ToggleCase {
    std::array<uint8_t, 4> enabled;
    int32_t level;
    int toggle;
    std::array<uint8_t, 4> enabledAfter;
    int32_t levelAfter;
};

// Switching off the current level moves DPI_LEVEL upwards to the next enabled one, wrapping at the
// end. With {1, 1, 0, 1} and level 1 switched off, level 2 is off, so 3 becomes current.
TEST_F(ConfigRulesTest, ToggleDpiLevel_MovesCurrentLevelAndKeepsTheLastOne)
{
    const ToggleCase cases[] = {
        {{1, 0, 0, 0}, 0, 0, {1, 0, 0, 0}, 0}, // last enabled level stays on and current
        {{1, 1, 0, 1}, 1, 1, {1, 0, 0, 1}, 3}, // skips the disabled level 2
        {{1, 1, 0, 1}, 3, 3, {1, 1, 0, 0}, 0}, // wraps from 3 to 0
        {{1, 0, 1, 1}, 0, 1, {1, 1, 1, 1}, 0}, // switching on does not make it current
        {{1, 1, 1, 1}, 0, 2, {1, 1, 0, 1}, 0}, // switching off another level
    };
    for (const auto& c : cases) {
        SetEnabled(c.enabled);
        g_Config.DPI_LEVEL = c.level;
        ToggleDpiLevel(c.toggle);
        EXPECT_EQ(Enabled(), c.enabledAfter) << "toggle " << c.toggle;
        EXPECT_EQ(g_Config.DPI_LEVEL, c.levelAfter) << "toggle " << c.toggle;
    }
}

TEST_F(ConfigRulesTest, SelectDpiLevel_IgnoresDisabledLevel)
{
    SetEnabled({1, 0, 1, 1});
    // Level 1 is disabled, so the call changes nothing and the level stays at the 0 that the
    // defaults set.
    SelectDpiLevel(1);
    EXPECT_EQ(g_Config.DPI_LEVEL, 0);
    SelectDpiLevel(2);
    EXPECT_EQ(g_Config.DPI_LEVEL, 2);
}

TEST_F(ConfigRulesTest, FireTime_SliderAndStepLimits)
{
    g_Config.FIRE_TIME = 300;
    IncrementFireTime();
    EXPECT_EQ(g_Config.FIRE_TIME, 300);
    g_Config.FIRE_TIME = 0;
    DecrementFireTime();
    EXPECT_EQ(g_Config.FIRE_TIME, 0);
    SetFireTimeFromSlider(0, 150);
    EXPECT_EQ(g_Config.FIRE_TIME, 0);
    // The second argument is full scale for 300, so with 150 each position is worth 2: 75 gives
    // 150.
    SetFireTimeFromSlider(75, 150);
    EXPECT_EQ(g_Config.FIRE_TIME, 150);
    SetFireTimeFromSlider(149, 150);
    EXPECT_EQ(g_Config.FIRE_TIME, 298); // truncating division
}

TEST_F(ConfigRulesTest, MacroMode2_RepeatSwitchTurnsHoldModeOff)
{
    g_Config.MACRO_MODE2 = 0;
    // The return value is the new state: true after 0 becomes 1, false after 1 becomes 0.
    EXPECT_TRUE(ToggleMacroMode2());
    EXPECT_EQ(g_Config.MACRO_MODE2, 1);
    OnMacroRepeatSwitchedOn();
    EXPECT_EQ(g_Config.MACRO_MODE2, 0);
    g_Config.MACRO_MODE2 = 1;
    EXPECT_FALSE(ToggleMacroMode2());
    EXPECT_EQ(g_Config.MACRO_MODE2, 0);
}

TEST_F(ConfigRulesTest, AdvanceUsbSpeed_WrapsAfterThree)
{
    const std::pair<uint8_t, uint8_t> cases[] = {{0, 1}, {2, 3}, {3, 0}};
    for (auto [from, to] : cases) {
        g_Config.USB_SPEED = from;
        AdvanceUsbSpeed();
        EXPECT_EQ(g_Config.USB_SPEED, to);
    }
}

TEST_F(ConfigRulesTest, BuiltInDefaults_KeepMacroMode2)
{
    // Clears what SetUp loaded, so the values expected below can come only from the call under
    // test. MACRO_MODE2 is then set to 1, which the call must preserve.
    g_Config = ProfileConfig{};
    g_Config.MACRO_MODE2 = 1;
    SetBuiltInDefaults();
    ProfileConfig expected{{1, 2, 3, 5, 4, 6}, 0, 0, 1, {3, 6, 8, 10}, {1, 1, 1, 1}, 0, 4, 2, 2, 50};
    EXPECT_EQ(g_Config, expected);
    int dpis[4];
    // DPI_SET holds step numbers, not DPI values. Each goes from step to device code to DPI, so
    // steps 3, 6, 8 and 10 must come out as 800, 1600, 2400 and 4000.
    for (int i = 0; i < 4; ++i)
        dpis[i] = DpiForCode(DpiCodeForStep(g_Config.DPI_SET[i]));
    EXPECT_EQ(std::vector<int>(dpis, dpis + 4), (std::vector<int>{800, 1600, 2400, 4000}));
}

TEST_F(ConfigRulesTest, NormaliseProfile_BringsEveryFieldIntoRange)
{
    // Fields are repaired in different ways. Bad K and DPI_SET entries take the default of their
    // own position (53 in slot 1 becomes 2, 255 at level 1 becomes 6), the two speeds clamp to 9,
    // and USB_SPEED falls back to 2.
    ProfileConfig c{{-1, 53, 41, 39, 0, 1000}, 7, 5, 9, {12, 255, 11, 0}, {1, 0, 1, 1}, 4, 200, 10, 9, 301};
    NormaliseProfile(c);
    ProfileConfig expected{{1, 2, 41, 39, 0, 6}, 0, 0, 1, {3, 6, 11, 0}, {1, 0, 1, 1}, 0, 9, 9, 2, 300};
    EXPECT_EQ(c, expected);
    // The record is already in range here, so these two values test the lower bounds alone.
    c.FIRE_TIME = -5;
    c.DPI_LEVEL = -1;
    NormaliseProfile(c);
    EXPECT_EQ(c.FIRE_TIME, 0);
    EXPECT_EQ(c.DPI_LEVEL, 0);
}

TEST_F(ConfigRulesTest, NormaliseProfile_KeepsALeftClickAndAnEnabledDpiLevel)
{
    struct Case {
        const char* what;
        ProfileConfig before;
        ProfileConfig after;
    };
    // Zero is a valid K code and DPI step, so an all-zero record keeps its zeros except for K[0]
    // and the enable flag of level 0. In the third case one enabled level is enough, even though
    // DPI_LEVEL is 0 and level 2 is the one that is on.
    const Case cases[] = {
        {"all zero, as a missing file or section reads",
         ProfileConfig{},
         ProfileConfig{{1, 0, 0, 0, 0, 0}, 0, 0, 0, {0, 0, 0, 0}, {1, 0, 0, 0}, 0, 0, 0, 0, 0}},
        {"no button on code 1: the left button gets it back",
         ProfileConfig{{45, 2, 3, 5, 4, 6}, 0, 0, 0, {3, 6, 8, 10}, {1, 1, 1, 1}, 0, 4, 2, 2, 50},
         ProfileConfig{{1, 2, 3, 5, 4, 6}, 0, 0, 0, {3, 6, 8, 10}, {1, 1, 1, 1}, 0, 4, 2, 2, 50}},
        {"code 1 on another button is enough",
         ProfileConfig{{45, 2, 3, 1, 4, 6}, 0, 0, 0, {3, 6, 8, 10}, {0, 0, 1, 0}, 0, 4, 2, 2, 50},
         ProfileConfig{{45, 2, 3, 1, 4, 6}, 0, 0, 0, {3, 6, 8, 10}, {0, 0, 1, 0}, 0, 4, 2, 2, 50}},
        {"no level enabled: the current one is switched on",
         ProfileConfig{{1, 2, 3, 5, 4, 6}, 2, 0, 0, {3, 6, 8, 10}, {0, 0, 0, 0}, 0, 4, 2, 2, 50},
         ProfileConfig{{1, 2, 3, 5, 4, 6}, 2, 0, 0, {3, 6, 8, 10}, {0, 0, 1, 0}, 0, 4, 2, 2, 50}},
    };
    // Taken by value because NormaliseProfile changes its argument and the table is const.
    for (Case c : cases) {
        NormaliseProfile(c.before);
        EXPECT_EQ(c.before, c.after) << c.what;
    }
}

} // namespace

TEST(ConfigRulesLanguageTest, NormaliseLanguage_AnyNonZeroValueIsEnglish)
{
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 1}, {7, 1}, {255, 1}, {-1, 1}};
    for (auto [read, normalised] : cases)
        EXPECT_EQ(NormaliseLanguage(read), normalised) << read;
}
