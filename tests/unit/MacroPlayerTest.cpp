// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "config/AppPaths.h"
#include "config/ConfigRules.h"
#include "config/ConfigStore.h"
#include "config/IniFile.h"
#include "device/ApplyConfiguration.h"
#include "device/MouseState.h"
#include "device/DeviceHandles.h"
#include "device/FeatureReports.h"
#include "device/InputReader.h"
#include "device/MacroPlayer.h"
#include "device/MacroTrigger.h"
#include "seams/Seams.h"
#include "SeamsFixture.h"
#include "TempFolder.h"

using namespace std::chrono_literals;

namespace {

using Bytes = std::vector<uint8_t>;

// One report as the mouse received it, with the time on the test's clock at which it was sent.
struct Sent {
    std::chrono::milliseconds at;
    Bytes bytes;
};

// An event code is 240 plus the number of the physical button, but the K index does not follow
// that order for the last two: K[3] belongs to code 245 and K[4] to code 244.
constexpr uint8_t BUTTON0 = 241; // K0: physical button 1
constexpr uint8_t PRESS = 0x01;
constexpr uint8_t RELEASE = 0x80;
constexpr int TOGGLE = 0;
constexpr int HOLD = 1;

// Runs the input reader and the macro player on the test's own thread against a recorded mouse and
// a virtual clock. Report feeds the reader, MacroPlayerTurn plays what was accepted, and sent
// collects the output with its times. Since a turn returns only when playing is over, anything
// that should happen during a macro has to come from clock.onSleep.
class MacroPlayerTest : public SeamsFixture {
protected:
    void SetUp() override
    {
        SeamsFixture::SetUp();
        SetBuiltInDefaults();
        // Profile 1 is the one being edited, so single settings saved by the player go to the
        // section Config1 of the file in the temporary folder.
        CurConfig = 1;
        SetAppFolder(folder.Path());
        mouse.OnSend([this](const RecordingTransport::SentReport& r) { sent.push_back({clock.Elapsed(), r.bytes}); });
    }
    FakeDevice Device() const override
    {
        FakeDevice device;
        // Waits only move the test's clock, which makes times exact to the millisecond and lets
        // hundreds of passes finish without real waiting.
        device.virtualTime = true;
        return device;
    }

    static void Report(uint8_t code, uint8_t value)
    {
        // HandleInputReport takes only reports that start with 6; the event code and its value
        // follow.
        const uint8_t report[] = {6, code, value, 0, 0, 0, 0, 0};
        HandleInputReport(report, sizeof report);
    }
    // The reader accepts a press of the button and the player carries it out.
    static void PressAndPlay(uint8_t code = BUTTON0, uint8_t value = PRESS)
    {
        Report(code, value);
        // Without an accepted press there is nothing to play. The assertion leaves only this
        // helper, so the calling test carries on with its own checks.
        ASSERT_TRUE(g_bMacroActive);
        MacroPlayerTurn();
    }
    // Each triple is code, type and delay in ms. Repeat settings and events past the new count
    // keep their old contents.
    static void SetEvents(MacroSlot& slot, std::vector<std::array<int, 3>> events)
    {
        slot.nEventCount = static_cast<uint8_t>(events.size());
        for (std::size_t e = 0; e < events.size(); ++e) {
            slot.Events[e] = {static_cast<uint8_t>(events[e][0]), static_cast<uint8_t>(events[e][1])};
            slot.SetDelay(static_cast<int>(e), static_cast<uint16_t>(events[e][2]));
        }
    }
    // Key 0x04 pressed and released, both with delay 0.
    static void TwoEventMacro(MacroSlot& slot) { SetEvents(slot, {{4, 1, 0}, {4, 2, 0}}); }
    // Mouse events inside a macro send the same kind of report, so the count is right only for
    // macros made of keys.
    int Passes() const // each pass ends with one button-state report from ReleaseAllKeys
    {
        int passes = 0;
        for (const Sent& s : sent)
            passes += s.bytes[1] == CMD_MOUSE_BUTTON_STATE;
        return passes;
    }

    TempFolder folder;
    std::vector<Sent> sent;
};

// One event given to the reader: mode and playing describe the state before it, triggers and stops
// the expected effect.
struct ReaderCase {
    int mode;
    bool playing;
    uint8_t code;
    uint8_t value;
    bool triggers;
    bool stops;
};

TEST_F(MacroPlayerTest, HandleInputReport_AcceptAndStopRulesOfBothModes)
{
    // In toggle mode a second press stops the macro and a release does nothing; in hold mode it is
    // the other way round. In both modes an event from another code stops it. A press may have any
    // of several values, such as 3, and the release that ends a held macro need not come from the
    // button that started it.
    const ReaderCase cases[] = {
        // mode    playing code  value    triggers stops
        {TOGGLE, false, 245, PRESS, true, false},
        {TOGGLE, true, 245, PRESS, false, true},
        {TOGGLE, true, 245, RELEASE, false, false},
        {TOGGLE, true, 12, PRESS, false, true},   // any other event stops
        {TOGGLE, true, 240, RELEASE, false, true}, // 240 is not a button of ours
        {TOGGLE, false, 12, PRESS, false, false},
        {TOGGLE, false, 245, RELEASE, false, false},
        {HOLD, false, 245, 3, true, false},
        {HOLD, true, 245, PRESS, false, false},
        {HOLD, true, 245, RELEASE, false, true},
        {HOLD, true, 12, PRESS, false, true},
        {HOLD, false, 245, RELEASE, false, false},
        {HOLD, false, 240, PRESS, false, false},
    };
    for (const ReaderCase& c : cases) {
        ResetMacroTrigger();
        g_Config.MACRO_MODE2 = c.mode;
        if (c.playing) {
            // 242 differs from all codes in the table, so an event that wrongly replaced the
            // running trigger would be seen below.
            g_nTriggerCode = 242;
            g_bMacroActive = true;
        }
        Report(c.code, c.value);
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " playing " << c.playing << " code " << int(c.code)
                                          << " value " << int(c.value));
        // A stop only raises its own flag. The macro stays active until the player has finished
        // the pass and clears both.
        EXPECT_EQ(g_bMacroActive.load(), c.playing || c.triggers);
        EXPECT_EQ(g_bMacroStop.load(), c.stops);
        if (c.triggers) {
            EXPECT_EQ(g_nTriggerCode, c.code);
            EXPECT_EQ(g_nTriggerValue, c.value);
        } else if (c.playing) {
            EXPECT_EQ(g_nTriggerCode, 242); // a running trigger is never replaced
        }
    }
}

TEST_F(MacroPlayerTest, HandleInputReport_IgnoresOtherReportsAndShortOnes)
{
    // Apart from its first byte this would be a valid press of button 5, so only the report number
    // can be the reason for ignoring it. The second report ends before its value byte.
    const uint8_t otherId[] = {5, 245, 1};
    const uint8_t tooShort[] = {6, 245};
    HandleInputReport(otherId, sizeof otherId);
    HandleInputReport(tooShort, sizeof tooShort);
    EXPECT_FALSE(g_bMacroActive);
}

TEST_F(MacroPlayerTest, TwoEventMacro_ReportsAndSpacing)
{
    // Functions from 41 on play user macros, so 42 selects slot 1. Slot 0 stays empty and would
    // give itself away if it were played instead.
    g_Config.K[0] = 42; // user macro slot 1
    TwoEventMacro(g_UserMacros[1]);
    PressAndPlay();

    // A delay of 0 is raised to 15 ms, so the release goes out at 15 and its own delay ends at 30.
    // The button report follows 10 ms later at 40, and the empty key report another 10 ms later at
    // 50.
    const std::vector<Sent> expected = {
        {0ms, {0x07, CMD_KEY_STATE, 0x04, 0, 0, 0, 0, 0}},
        {15ms, {0x07, CMD_KEY_STATE, 0, 0, 0, 0, 0, 0}},
        {40ms, {0x07, CMD_MOUSE_BUTTON_STATE, 0, 0xFF, 0, 0, 0, 0}},
        {50ms, {0x07, CMD_KEY_STATE, 0, 0, 0, 0, 0, 0}},
    };
    ASSERT_EQ(sent.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(sent[i].at, expected[i].at) << i;
        EXPECT_EQ(sent[i].bytes, expected[i].bytes) << i;
    }
    EXPECT_FALSE(g_bMacroActive);
    EXPECT_FALSE(g_bMacroStop);
}

TEST_F(MacroPlayerTest, PlayMacro_DelaysAbove15msAreKeptAndScheduleDoesNotDrift)
{
    // Without lateness the events are due at 0, 100, 115 and 1115, as 14 ms counts as 15. With it,
    // the second goes out at 101, the third at 101 + 15 + 1 = 117, and the fourth at 1115 + 1 =
    // 1116, so the lateness does not add up. The two closing reports each wait 10 ms and wake 1 ms
    // late.
    SetEvents(g_UserMacros[0], {{4, 1, 100}, {5, 1, 14}, {240, 1, 1000}, {240, 2, 16}});
    // Every wake-up comes 1 ms late. A gap of 15 ms or less is never shortened to make
    // up for it; the long delay takes the lateness back onto the timetable.
    clock.onSleep = [this](std::chrono::milliseconds) { clock.Advance(1ms); };
    PlayMacro(g_UserMacros[0], 1);

    ASSERT_EQ(sent.size(), 6u);
    const std::chrono::milliseconds expected[] = {0ms, 101ms, 117ms, 1116ms, 1143ms, 1154ms};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(sent[i].at, expected[i]) << i;
}

TEST_F(MacroPlayerTest, PlayMacro_AfterAStallCatchesUpWithoutABurst)
{
    SetEvents(g_UserMacros[0], {{4, 1, 30}, {5, 1, 30}, {6, 1, 30}, {7, 1, 30}, {8, 1, 30}});
    // The hook runs at each wake-up with the current time, and moving the clock inside it acts
    // like a thread that got the processor back too late.
    clock.onSleep = [this](std::chrono::milliseconds now) {
        if (now == 30ms)
            clock.Advance(50ms); // the thread was held up
    };
    PlayMacro(g_UserMacros[0], 1);
    ASSERT_GE(sent.size(), 5u);
    // Gaps shrink to 20 ms (a third off) until the timetable (0, 30, 60, 90, 120) is met.
    EXPECT_EQ(sent[1].at, 80ms);
    // The third event was due at 60, but at least 20 ms must follow the one at 80. After 100 and
    // 120, the fifth still comes at 140, 20 ms behind its time.
    EXPECT_EQ(sent[2].at, 100ms);
    EXPECT_EQ(sent[3].at, 120ms);
    EXPECT_EQ(sent[4].at, 140ms);
}

TEST_F(MacroPlayerTest, PlayMacro_CatchingUpNeverBringsEventsCloserThan15ms)
{
    // Delays of 0 and 15 ms both play 15 ms apart; a stall must not squeeze them.
    SetEvents(g_UserMacros[0], {{4, 1, 0}, {5, 1, 15}, {6, 1, 0}, {7, 1, 15}, {8, 1, 0}});
    // The wake-up for the second event at 15 is held until 55. The rest follow at 70, 85 and 100,
    // because the floor of 15 ms outweighs shortening by a third.
    clock.onSleep = [this](std::chrono::milliseconds now) {
        if (now == 15ms)
            clock.Advance(40ms);
    };
    PlayMacro(g_UserMacros[0], 1);
    ASSERT_GE(sent.size(), 5u);
    EXPECT_EQ(sent[1].at, 55ms);
    for (std::size_t i = 2; i < 5; ++i)
        EXPECT_EQ(sent[i].at - sent[i - 1].at, 15ms) << i;
}

TEST_F(MacroPlayerTest, PlayMacro_BackOnTimetableAfterCatchingUp)
{
    SetEvents(g_UserMacros[0], {{4, 1, 30}, {5, 1, 30}, {6, 1, 30}, {7, 1, 30}, {8, 1, 30}, {9, 1, 30}});
    clock.onSleep = [this](std::chrono::milliseconds now) {
        if (now == 30ms)
            clock.Advance(15ms);
    };
    PlayMacro(g_UserMacros[0], 1);
    ASSERT_GE(sent.size(), 6u);
    EXPECT_EQ(sent[1].at, 45ms);
    // 45 + 20 = 65 is later than the due time of 60, so the short gap counts. For the next event
    // 65 + 20 = 85 lies before 90, so the player waits for the timetable.
    EXPECT_EQ(sent[2].at, 65ms);
    EXPECT_EQ(sent[3].at, 90ms); // on the timetable again
    EXPECT_EQ(sent[4].at, 120ms);
}

// One way of playing the two-event macro and the number of complete passes it should give. The
// stop time counts from the start of the case, not from the start of the test.
struct PassCase {
    const char* what;
    int mode;
    int function;        // K0
    uint8_t repeat;
    uint16_t count;
    int stopAfterMs;     // -1: no stop; else a stop event arrives at the first wake-up from then on
    uint8_t stopCode;
    uint8_t stopValue;
    int passes;
};

TEST_F(MacroPlayerTest, PlayTrigger_PassesByModeAndStopAtTheEndOfAPass)
{
    // A pass of the two-event macro lasts 50 ms.
    const PassCase cases[] = {
        {"toggle, play once", TOGGLE, 41, 0, 5, -1, 0, 0, 1},
        {"toggle, repeat 3", TOGGLE, 41, 1, 3, -1, 0, 0, 3},
        {"toggle, repeat count 0", TOGGLE, 41, 1, 0, -1, 0, 0, 0},
        {"toggle, repeat 300", TOGGLE, 41, 1, 300, -1, 0, 0, 300},
        {"toggle, second press in pass 1", TOGGLE, 41, 1, 3, 0, BUTTON0, PRESS, 1},
        {"toggle, other event in pass 2", TOGGLE, 41, 1, 3, 60, 7, PRESS, 2},
        {"toggle, release changes nothing", TOGGLE, 41, 1, 3, 0, BUTTON0, RELEASE, 3},
        {"hold, released in pass 5", HOLD, 41, 0, 1, 210, BUTTON0, RELEASE, 5},
        {"hold, repeat count ignored", HOLD, 41, 1, 3, 410, BUTTON0, RELEASE, 9},
        {"hold, press changes nothing", HOLD, 41, 0, 1, 0, BUTTON0, PRESS, 10000},
        {"hold, constant macro once", HOLD, 31, 1, 3, -1, 0, 0, 1},
        {"toggle, constant macro once", TOGGLE, 31, 1, 3, -1, 0, 0, 1},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears flags left by the case before, so that an old stop or trigger cannot affect this
        // one.
        ResetMacroTrigger();
        sent.clear();
        g_Config.MACRO_MODE2 = c.mode;
        g_Config.K[0] = c.function;
        // Both tables get the same macro, so the cases differ only in which function picks it and
        // how it is played.
        for (MacroSlot* slot : {&g_UserMacros[0], &g_ConstMacros[0]}) {
            TwoEventMacro(*slot);
            slot->bRepeat = c.repeat;
            slot->SetRepeatCount(c.count);
        }
        // Lets the stop event arrive once, although the hook runs at every later wake-up too.
        bool stopped = false;
        const auto startAt = clock.Elapsed();
        // The hook refers to variables of this loop round, so it has to be replaced in every round
        // before the player sleeps again.
        clock.onSleep = [&](std::chrono::milliseconds now) {
            if (c.stopAfterMs >= 0 && !stopped && now - startAt >= std::chrono::milliseconds(c.stopAfterMs)) {
                stopped = true;
                Report(c.stopCode, c.stopValue);
            }
        };
        PressAndPlay();
        EXPECT_EQ(Passes(), c.passes);
        // Every pass is complete: two key reports, then the two release reports.
        EXPECT_EQ(sent.size(), static_cast<std::size_t>(c.passes) * 4);
        // A repeat count of 0 sends nothing, and back() must not be called on an empty vector.
        if (!sent.empty()) {
            EXPECT_EQ(sent.back().bytes, (Bytes{0x07, CMD_KEY_STATE, 0, 0, 0, 0, 0, 0}));
        }
        EXPECT_FALSE(g_bMacroActive);
        EXPECT_FALSE(g_bMacroStop);
    }
}

TEST_F(MacroPlayerTest, HoldMode_ReleaseOfAnInstantFunctionDoesNotCutTheNextMacroShort)
{
    g_Config.MACRO_MODE2 = HOLD;
    g_Config.K[0] = 25; // a media key: done at once
    g_Config.K[1] = 41; // physical button 2: event code 242
    TwoEventMacro(g_UserMacros[0]);
    PressAndPlay(BUTTON0);
    // No macro is running, so the release must not raise a stop. If it did, the next macro would
    // end after its first pass.
    Report(BUTTON0, RELEASE); // arrives while the player is idle again

    sent.clear();
    // The third button-state report is followed by one more 10 ms wait. The release arrives at the
    // end of that wait, still inside pass 3, so no fourth pass begins.
    clock.onSleep = [&](std::chrono::milliseconds) {
        if (Passes() == 3)
            Report(242, RELEASE);
    };
    PressAndPlay(242);
    EXPECT_EQ(Passes(), 3);
}

TEST_F(MacroPlayerTest, StopRaisedAsThePlayerFinishes_DoesNotCutTheNextMacroShort)
{
    g_Config.MACRO_MODE2 = TOGGLE;
    g_Config.K[0] = 41;
    TwoEventMacro(g_UserMacros[0]);
    g_UserMacros[0].bRepeat = 1;
    g_UserMacros[0].SetRepeatCount(3);
    // The reader saw the flag still set, then the player cleared both flags, then the
    // reader stored its stop: the stop is left standing with no macro running.
    g_bMacroActive = true;
    // Code 7 is no button of the mouse, so it cannot start a macro and only raises the stop, which
    // then outlives the cleared active flag.
    Report(7, PRESS);
    g_bMacroActive = false;
    ASSERT_TRUE(g_bMacroStop);

    // Starting a macro has to drop the old stop; with it still standing, the run would end after
    // one pass instead of three.
    PressAndPlay();
    EXPECT_EQ(Passes(), 3);
}

TEST_F(MacroPlayerTest, SendMacroEvent_KeySlotsAndMouseBits)
{
    // The report has room for six keys. Key 10 finds none free, yet a report still goes out, which
    // makes seven.
    for (uint8_t key = 4; key <= 10; ++key)
        SendMacroEvent(key, MACRO_EVENT_DOWN);
    EXPECT_EQ(sent.back().bytes, (Bytes{0x07, CMD_KEY_STATE, 4, 5, 6, 7, 8, 9})); // the seventh is dropped
    EXPECT_EQ(sent.size(), 7u);

    // The keys behind the removed one move up, so held keys stay together at the front and free
    // places are zero.
    RemoveKeyFromState(6);
    EXPECT_EQ((Bytes(g_KeyState, g_KeyState + 6)), (Bytes{4, 5, 7, 8, 9, 0}));
    RemoveKeyFromState(99); // not held
    EXPECT_EQ((Bytes(g_KeyState, g_KeyState + 6)), (Bytes{4, 5, 7, 8, 9, 0}));

    ResetMacroPlayer();
    SendMacroEvent(4, MACRO_EVENT_DOWN);
    SendMacroEvent(4, MACRO_EVENT_DOWN); // a held key goes in twice
    SendMacroEvent(5, 3);                // neither press nor release: sent unchanged
    EXPECT_EQ(sent.back().bytes, (Bytes{0x07, CMD_KEY_STATE, 4, 4, 0, 0, 0, 0}));
    // A key that went in twice leaves one copy behind, because a release removes a single entry.
    SendMacroEvent(4, MACRO_EVENT_UP);
    EXPECT_EQ(sent.back().bytes, (Bytes{0x07, CMD_KEY_STATE, 4, 0, 0, 0, 0, 0}));

    // The steps build on each other. A cleared bit means pressed: from 0xFF, codes 240, 241 and
    // 242 clear bits 0, 1 and 2, giving 0xF8. Code 243 has no bit and type 3 changes nothing.
    // Releasing 241 sets bit 1 again, giving 0xFA. In macro events 240 is a mouse button, unlike
    // in input reports.
    const std::pair<std::array<uint8_t, 2>, uint8_t> mouseSteps[] = {
        {{240, MACRO_EVENT_DOWN}, 0xFE}, {{241, MACRO_EVENT_DOWN}, 0xFC}, {{242, MACRO_EVENT_DOWN}, 0xF8},
        {{243, MACRO_EVENT_DOWN}, 0xF8}, {{240, 3}, 0xF8},                {{241, MACRO_EVENT_UP}, 0xFA},
    };
    for (const auto& [event, state] : mouseSteps) {
        SendMacroEvent(event[0], event[1]);
        EXPECT_EQ(sent.back().bytes[1], CMD_MOUSE_BUTTON_STATE);
        EXPECT_EQ(sent.back().bytes[3], state) << int(event[0]) << "/" << int(event[1]);
    }

    sent.clear();
    ReleaseAllKeys();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].at + 0ms, sent[1].at - 10ms);
    EXPECT_EQ(sent[0].bytes[3], 0xFF);
    EXPECT_EQ(sent[1].bytes, (Bytes{0x07, CMD_KEY_STATE, 0, 0, 0, 0, 0, 0}));
}

TEST_F(MacroPlayerTest, DpiSwitchPress_StoresLevelAndSavesOnlyThatKey)
{
    g_Config.K[3] = 6; // physical button 5: event code 245
    g_bDpiButton[3] = true;
    // For a DPI button the value byte of the report is the level the mouse has just switched to,
    // so it is stored as it is.
    PressAndPlay(245, 2);

    EXPECT_EQ(g_Config.DPI_LEVEL, 2);
    EXPECT_GE(host.repaints, 1);
    EXPECT_TRUE(sent.empty()); // the mouse switched by itself
    EXPECT_EQ(ReadIniString(ConfigPath(), "Config1", "DPI_LEVEL", 16), "2");
    const std::string file = TempFolder::Read(ConfigPath());
    // A single equals sign in the file proves that no other setting of the record was written
    // along with the level.
    EXPECT_EQ(std::count(file.begin(), file.end(), '='), 1) << file;
    ASSERT_EQ(host.switches.size(), 1u);
    EXPECT_EQ(host.switches[0].kind, MouseSwitch::Kind::DpiLevel);
    EXPECT_EQ(host.switches[0].value, 2);
    EXPECT_EQ(host.switches[0].profile, 1);
}

TEST_F(MacroPlayerTest, RateSwitchPress_WrapsUsbSpeedAndSavesOnlyThatKey)
{
    // 3 is the highest speed setting, so one press moves on to 0.
    g_Config.USB_SPEED = 3;
    g_Config.K[4] = 14; // physical button 4: event code 244
    g_bRateButton[4] = true;
    PressAndPlay(244, 1);

    EXPECT_EQ(g_Config.USB_SPEED, 0);
    EXPECT_GE(host.repaints, 1);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(ReadIniString(ConfigPath(), "Config1", "USB_SPEED", 16), "0");
    const std::string file = TempFolder::Read(ConfigPath());
    EXPECT_EQ(std::count(file.begin(), file.end(), '='), 1) << file;
    ASSERT_EQ(host.switches.size(), 1u);
    EXPECT_EQ(host.switches[0].kind, MouseSwitch::Kind::UsbSpeed);
    EXPECT_EQ(host.switches[0].value, 0);
    EXPECT_EQ(host.switches[0].profile, 1);
}

TEST_F(MacroPlayerTest, SwitchPresses_WhileARuleProfileIsOn_SaveIntoItsSectionAndLeaveThePage)
{
    // Profile 3 came to the mouse by an application rule; the user edits profile 1.
    SaveUsbSpeed(ConfigPath(), 3, 3);
    // The stored speed 3 differs from the page's 1 on purpose: the result 0 below shows that the
    // switch steps on from the value in section Config3. Stepping from the page would give 2.
    SaveDpiLevel(ConfigPath(), 3, 0);
    g_Config.DPI_LEVEL = 1;
    g_Config.USB_SPEED = 1;
    g_Config.K[3] = 6;  // event code 245
    g_Config.K[4] = 14; // event code 244
    // Taken after the last change to the page, so that any trace of the two presses in the edited
    // record shows up in the comparison.
    const ProfileConfig page = SnapshotRecord();
    g_bDpiButton[3] = true;
    g_bRateButton[4] = true;
    PutRuleProfileOnMouse(3, page);

    PressAndPlay(245, 2);
    PressAndPlay(244, 1);

    EXPECT_EQ(SnapshotRecord(), page);
    EXPECT_EQ(ReadIniString(ConfigPath(), "Config3", "DPI_LEVEL", 16), "2");
    EXPECT_EQ(ReadIniString(ConfigPath(), "Config3", "USB_SPEED", 16), "0");
    // An empty result means the key was not written to the section of the profile being edited.
    EXPECT_EQ(ReadIniString(ConfigPath(), "Config1", "DPI_LEVEL", 16), "");
    EXPECT_EQ(ReadIniString(ConfigPath(), "Config1", "USB_SPEED", 16), "");
    EXPECT_TRUE(sent.empty());
    ASSERT_EQ(host.switches.size(), 2u);
    EXPECT_EQ(host.switches[0].kind, MouseSwitch::Kind::DpiLevel);
    EXPECT_EQ(host.switches[0].value, 2);
    EXPECT_EQ(host.switches[0].profile, 3);
    EXPECT_EQ(host.switches[1].kind, MouseSwitch::Kind::UsbSpeed);
    EXPECT_EQ(host.switches[1].value, 0);
    EXPECT_EQ(host.switches[1].profile, 3);

    // A rule that names the profile being edited: the page follows, as without rules.
    PutRuleProfileOnMouse(1, page);
    // The rule's profile and the edited one are now both 1, so the level goes to the page as well
    // as to the file.
    PressAndPlay(245, 3);
    EXPECT_EQ(g_Config.DPI_LEVEL, 3);
    EXPECT_EQ(ReadIniString(ConfigPath(), "Config1", "DPI_LEVEL", 16), "3");
    EXPECT_EQ(host.switches.back().profile, 1);
}

TEST_F(MacroPlayerTest, PlayTrigger_ConsumerKeysProgramsAndUnknownButtons)
{
    // Function 25 sends one consumer report and ends there, with none of the release reports that
    // close a macro pass.
    g_Config.K[0] = 25;
    PressAndPlay();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes[1], CMD_CONSUMER_KEY);
    EXPECT_EQ(sent[0].bytes[2], 0x00);
    EXPECT_EQ(sent[0].bytes[3], 0xEA);

    g_Config.K[0] = 39;
    PressAndPlay();
    g_Config.K[0] = 40;
    PressAndPlay();
    EXPECT_EQ(host.launched, (std::vector<HostProgram>{HostProgram::Calculator, HostProgram::Terminal}));

    sent.clear();
    g_Config.K[0] = 2; // the mouse's own function: nothing to do
    PressAndPlay();
    // The reader accepts 247 as a press, otherwise PressAndPlay would fail. The player finds no
    // function for it, sends nothing and still has to clear the active flag.
    PressAndPlay(247); // no button reports 247
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(g_bMacroActive);
}

TEST_F(MacroPlayerTest, WhileARulesProfileIsOnTheMouse_ItsFunctionsPlay_ThenThePagesAgain)
{
    g_Config.K[0] = 2; // the page being edited: the mouse's own function
    ProfileConfig game = g_Config;
    game.K[0] = 25; // the game's profile: a media key
    // g_Config keeps the mouse's own function on K[0], so the media key can come only from the
    // record handed over here.
    PutRuleProfileOnMouse(2, game);
    PressAndPlay();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes[1], CMD_CONSUMER_KEY);

    sent.clear();
    TakeRuleProfileOffMouse();
    PressAndPlay();
    EXPECT_TRUE(sent.empty());
}

TEST_F(MacroPlayerTest, TwoEventMacro_RealClockSpacingWithinTolerance)
{
    // Resetting also removes the recording mouse, which therefore has to be put back as the
    // transport. The send hook is cleared because it stamps reports with the virtual clock; the
    // recorder's own times are used instead.
    ResetSeams(); // the steady clock
    TheSeams().transport = &mouse;
    mouse.OnSend({});
    TwoEventMacro(g_UserMacros[0]);
    PlayMacro(g_UserMacros[0], 1);

    const auto reports = mouse.Reports();
    ASSERT_EQ(reports.size(), 4u);
    // Each report against the timetable 0, 15, 40, 50 ms counted from the first: never
    // early by more than the first send took, late by at most a busy machine's delay.
    const double timetable[] = {0, 15, 40, 50};
    // Starts at 1 because report 0 is the zero point. With the tolerance, the report due at 40 ms
    // may arrive from 39 up to just under 50.
    for (int i = 1; i < 4; ++i) {
        const double at = std::chrono::duration<double, std::milli>(reports[i].time - reports[0].time).count();
        EXPECT_GE(at, timetable[i] - 1.0) << i;
        EXPECT_LT(at, timetable[i] + 10.0) << i;
    }
}

} // namespace
