// SPDX-License-Identifier: GPL-2.0-or-later
// Recording a macro on the real window with real key events: the record area starts and
// stops it, keys come through the window's message filter, and the slot, the event list
// and the counters show what was recorded.
#include "MacroPageFixture.h"

#include <thread>

#include "macros/MacroRecorder.h"
#include "ui/macropage/qt/RecordingRefusalText.h"

using namespace std::chrono_literals;

namespace {

// Checks that keys sent to the real window end up as events in macro 0, and that a recording
// starts, stops and gives the keyboard back when it should. The fixture puts two known macros in
// place and opens the advanced page; a test then clicks the record area, sends keys, clicks again
// and reads the stored events. Events(0) gives pairs of key code and kind: 4 is A, 5 is B and so
// on, with 1 for a press and 2 for a release. The recording state is global, so the order of
// start, keys and stop matters.
class MacroRecording : public MacroPageFixture {
protected:
    void SetUp() override
    {
        MacroPageFixture::SetUp();
        // Macro 0 begins as a press and release of A, so a test can tell a recording that replaced
        // it from one that left it alone.
        SetMacros({{u"old", {{4, 1, 10}, {4, 2, 10}}}, {u"keys", {{5, 1, 10}}}});
        // Set before the page opens, because the page takes its selected row from it; the row
        // check below confirms that.
        g_nCurMacro = 0;
        EnterAdvancedPage();
        ASSERT_TRUE(g_pMacroList);
        ASSERT_EQ(g_pMacroList->currentRow(), 0);
    }
    // The record area is a toggle, so the same click serves both helpers and the flag is checked
    // to be sure it went the expected way.
    void StartRecording()
    {
        ClickAdvanced(ADVANCED_RECORD);
        ASSERT_TRUE(g_bRecording);
    }
    void StopRecording()
    {
        ClickAdvanced(ADVANCED_RECORD);
        ASSERT_FALSE(g_bRecording);
    }
    // Press and release of a letter key (keysym of the lowercase letter).
    void Tap(char letter)
    {
        // The offset from 'a' picks the same letter in both tables: 'c' is 2 further, giving Key_C
        // and XK_c. Lowercase letters are the valid input.
        const auto key = static_cast<Qt::Key>(Qt::Key_A + (letter - 'a'));
        Press(key, XK_a + (letter - 'a'));
        Release(key, XK_a + (letter - 'a'));
    }
};

// One press, five repeats of two events and one release make twelve events sent, of which two may
// be stored.
TEST_F(MacroRecording, HeldKey_RecordsOnePressHoweverLongItRepeats)
{
    StartRecording();
    Press(Qt::Key_A, XK_a);
    for (int i = 0; i < 5; ++i) { // X11 auto-repeat: release + press, both marked
        Key(QEvent::KeyRelease, Qt::Key_A, XK_a, Qt::NoModifier, true);
        Key(QEvent::KeyPress, Qt::Key_A, XK_a, Qt::NoModifier, true);
    }
    Release(Qt::Key_A, XK_a);
    StopRecording();

    EXPECT_EQ(Events(0), (std::vector<std::pair<int, int>>{{4, 1}, {4, 2}}));
    EXPECT_EQ(MacroName(0), u"old") << "a recording keeps the macro's name";
    // The last event has no later one to measure to, so it gets the default delay instead of an
    // elapsed time.
    EXPECT_EQ(g_UserMacros[0].Delay(1), DEFAULT_EVENT_DELAY);
    EXPECT_EQ(Lines(g_pEventList)[0], "[↓]A");
    // One more line stands between two events, so two events take three lines and the release is
    // at index 2.
    EXPECT_EQ(Lines(g_pEventList)[2], "[↑]A");
    EXPECT_EQ(g_nDownLines, 1);
    EXPECT_EQ(g_nUpLines, 1);
}

// Modifiers are recorded from their own key events, each with its own code: 226 is left Alt, 229
// right Shift, 224 left Ctrl. A stays 4 while Shift is held.
TEST_F(MacroRecording, ModifiersAndShiftedKeys_RecordTheKeyNotTheSymbol)
{
    StartRecording();
    Press(Qt::Key_Alt, XK_Alt_L, Qt::AltModifier); // a "system" key press on Windows
    Release(Qt::Key_Alt, XK_Alt_L);
    Press(Qt::Key_Shift, XK_Shift_R, Qt::ShiftModifier);
    Press(Qt::Key_A, XK_a, Qt::ShiftModifier);
    Release(Qt::Key_A, XK_a, Qt::ShiftModifier);
    Release(Qt::Key_Shift, XK_Shift_R);
    Press(Qt::Key_Control, XK_Control_L, Qt::ControlModifier);
    Release(Qt::Key_Control, XK_Control_L);
    StopRecording();

    EXPECT_EQ(Events(0), (std::vector<std::pair<int, int>>{
                             {226, 1}, {226, 2}, {229, 1}, {4, 1}, {4, 2}, {229, 2}, {224, 1}, {224, 2}}));
    EXPECT_EQ(Lines(g_pEventList).front(), "[↓]LMENU");
}

// Without this rule the macro would open with {5, 2}, a release that has no press before it.
TEST_F(MacroRecording, ReleaseOfAKeyPressedBeforeTheRecording_IsIgnored)
{
    Press(Qt::Key_B, XK_b); // before: nothing records it
    StartRecording();
    Release(Qt::Key_B, XK_b);
    Tap('c');
    StopRecording();
    EXPECT_EQ(Events(0), (std::vector<std::pair<int, int>>{{6, 1}, {6, 2}}));
}

TEST_F(MacroRecording, OneEvent_KeepsDelayZero)
{
    StartRecording();
    Press(Qt::Key_D, XK_d);
    // The pause would show up if the time until the stop were measured; a single event must still
    // end with delay 0.
    std::this_thread::sleep_for(20ms);
    StopRecording();
    ASSERT_EQ(g_UserMacros[0].nEventCount, 1);
    EXPECT_EQ(g_UserMacros[0].Delay(0), 0);
    EXPECT_EQ(Lines(g_pEventList), std::vector<std::string>{"[↓]D"});
}

// Room is kept for the release of every recorded press: 108 presses and 108 releases make 216. The
// taps fill 208 places, the four held presses bring that to 212, and their releases take the last
// four.
TEST_F(MacroRecording, Limits_108PressesThen216Events_ReleasesOfHeldKeysStillRecorded)
{
    StartRecording();
    for (int i = 0; i < 104; ++i) // 208 events, 104 presses
        Tap('a');
    const char held[] = {'b', 'c', 'd', 'e'};
    for (char k : held) // presses 105..108
        Press(static_cast<Qt::Key>(Qt::Key_A + (k - 'a')), XK_a + (k - 'a'));
    Press(Qt::Key_F, XK_f); // the 109th press is not recorded
    EXPECT_EQ(g_nRecordedEvents, 212);
    for (char k : held)
        Release(static_cast<Qt::Key>(Qt::Key_A + (k - 'a')), XK_a + (k - 'a'));
    Release(Qt::Key_F, XK_f); // its press was dropped
    Tap('g');                 // no room left
    StopRecording();

    ASSERT_EQ(g_UserMacros[0].nEventCount, MAX_RECORDED_EVENTS);
    const auto events = Events(0);
    // Index 211 is the 212th event, the press of E, so F left no trace between the presses and the
    // releases.
    EXPECT_EQ(events[211], (std::pair<int, int>{8, 1}));
    EXPECT_EQ(std::vector(events.end() - 4, events.end()),
              (std::vector<std::pair<int, int>>{{5, 2}, {6, 2}, {7, 2}, {8, 2}}));
    EXPECT_EQ(g_nDownLines, MAX_RECORDED_PRESSES);
    EXPECT_EQ(g_nUpLines, MAX_RECORDED_EVENTS - MAX_RECORDED_PRESSES);
    EXPECT_EQ(g_pEventList->count(), 2 * MAX_RECORDED_EVENTS - 1);
    EXPECT_EQ(g_pEventList->currentRow(), g_pEventList->count() - 1) << "the newest line is selected while recording";
}

TEST_F(MacroRecording, TenthHeldKey_IsIgnoredAndItsReleaseToo)
{
    StartRecording();
    for (int k = 0; k < 10; ++k)
        Press(static_cast<Qt::Key>(Qt::Key_A + k), XK_a + k);
    EXPECT_EQ(g_nHeldKeys, MAX_HELD_KEYS);
    for (int k = 9; k >= 0; --k)
        Release(static_cast<Qt::Key>(Qt::Key_A + k), XK_a + k);
    StopRecording();

    const auto events = Events(0);
    ASSERT_EQ(events.size(), 18u);
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(events[k], (std::pair<int, int>{4 + k, 1}));
        EXPECT_EQ(events[9 + k], (std::pair<int, int>{4 + 8 - k, 2}));
    }
    EXPECT_EQ(g_nHeldKeys, 0);
}

TEST_F(MacroRecording, WhileRecording_TheSlotPlaysNothingUntilTheStop)
{
    StartRecording();
    Tap('a');
    EXPECT_EQ(CopyUserMacro(0).nEventCount, 0) << "the player sees an empty macro";
    EXPECT_EQ(CopyUserMacro(0).bRepeat, 0);
    EXPECT_EQ(CopyUserMacro(0).RepeatCount(), 1);
    EXPECT_FALSE(g_pRepeatEdit->isEnabled());
    StopRecording();
    EXPECT_EQ(CopyUserMacro(0).nEventCount, 2);
}

TEST_F(MacroRecording, LeavingThePage_KeepsRecordingAndTheCapture)
{
    StartRecording();
    LeaveAdvancedPage();
    // The list goes away with the page, so the next tap has to be recorded with no widget to show
    // it.
    EXPECT_FALSE(g_pEventList);
    EXPECT_TRUE(keyboard->active);
    Tap('a');
    EnterAdvancedPage();
    Tap('b');
    StopRecording();
    EXPECT_EQ(Events(0), (std::vector<std::pair<int, int>>{{4, 1}, {4, 2}, {5, 1}, {5, 2}}));
    EXPECT_FALSE(keyboard->active);
}

TEST_F(MacroRecording, CaptureRefused_TheMacroStaysAsItWasAndTheWindowSaysWhy_InBothLanguages)
{
    keyboard->refuse = true;
    // 1 is English and 0 Chinese. The messages are cleared on each pass, so exactly one is
    // expected each time.
    for (int language : {1, 0}) {
        SCOPED_TRACE(language);
        VER_SEL = language;
        install.host.messages.clear();
        testing::internal::CaptureStderr();
        // Clicked directly, because StartRecording() would fail on the flag that has to stay false
        // here.
        ClickAdvanced(ADVANCED_RECORD);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(g_bRecording);
        Tap('a');
        EXPECT_EQ(Events(0), (std::vector<std::pair<int, int>>{{4, 1}, {4, 2}})) << "the macro is untouched";
        EXPECT_EQ(Lines(g_pEventList).front(), "[↓]A");
        EXPECT_NE(err.find("another client holds the keyboard"), std::string::npos) << err;
        ASSERT_EQ(install.host.messages.size(), 1u);
        const std::string& said = install.host.messages[0].text;
        EXPECT_EQ(said, RecordingRefusalText(CaptureRefusal::KeyboardHeld, language != 0));
        EXPECT_NE(said.find(language != 0 ? "another program holds it" : "另一个程序正在占用键盘"), std::string::npos)
            << said;
    }
}

// Held keys have to be tracked one by one: if B's release cleared a single remembered key, C's
// next repeat would be stored as a second press.
TEST_F(MacroRecording, OverlappingKeysThatRepeat_RecordInTheirOrderOnce)
{
    // Detectable auto-repeat: a held key repeats as presses alone, and after B's release
    // C goes on repeating.
    StartRecording();
    Press(Qt::Key_B, XK_b);
    Press(Qt::Key_B, XK_b);
    Press(Qt::Key_C, XK_c);
    Press(Qt::Key_C, XK_c);
    Release(Qt::Key_B, XK_b);
    Press(Qt::Key_C, XK_c);
    Press(Qt::Key_C, XK_c);
    Release(Qt::Key_C, XK_c);
    StopRecording();
    EXPECT_EQ(Events(0), (std::vector<std::pair<int, int>>{{5, 1}, {6, 1}, {5, 2}, {6, 2}}));
    EXPECT_EQ(g_nDownLines, 2);
}

TEST_F(MacroRecording, EveryKeyGoesToTheRecordingOnly_TabMovesNoFocus)
{
    StartRecording();
    QWidget* focus = window.focusWidget();
    ASSERT_EQ(focus, g_pEventList.data());
    Press(Qt::Key_Tab, XK_Tab);
    Release(Qt::Key_Tab, XK_Tab);
    // Qt reports Shift+Tab as Key_Backtab, yet it is the same physical key and gives 43 again. The
    // Shift flag adds no event, since no Shift key event was sent.
    Press(Qt::Key_Backtab, XK_Tab, Qt::ShiftModifier);
    Release(Qt::Key_Backtab, XK_Tab, Qt::ShiftModifier);
    EXPECT_EQ(window.focusWidget(), focus);
    StopRecording();
    EXPECT_EQ(Events(0), (std::vector<std::pair<int, int>>{{43, 1}, {43, 2}, {43, 1}, {43, 2}}));
}

TEST_F(MacroRecording, HidingOrMinimisingTheWindow_EndsTheRecordingWithWhatItHas)
{
    for (const bool minimise : {false, true}) {
        SCOPED_TRACE(minimise ? "minimised" : "hidden");
        // The pass before left the window hidden, and the record area needs it shown again.
        window.showNormal();
        StartRecording();
        Tap('a');
        if (minimise)
            window.showMinimized();
        else
            window.hide(); // as to the tray
        EXPECT_FALSE(g_bRecording);
        EXPECT_FALSE(keyboard->active) << "the keyboard is given back";
        Tap('b');
        EXPECT_EQ(Events(0), (std::vector<std::pair<int, int>>{{4, 1}, {4, 2}})) << "the keys typed so far stay";
    }
}

// There is no stop click here, so leaving the program has to end the capture by itself.
TEST_F(MacroRecording, ExitDriver_GivesTheKeyboardBack)
{
    StartRecording();
    ASSERT_TRUE(keyboard->active);
    window.ExitDriver();
    EXPECT_FALSE(keyboard->active);
}

TEST_F(MacroRecording, DeleteWhileRecording_DoesNothing)
{
    StartRecording();
    ClickAdvanced(ADVANCED_DELETE_MACRO);
    EXPECT_EQ(g_nMacroCount, 2);
    EXPECT_EQ(g_pMacroList->count(), 2);
}

TEST_F(MacroRecording, DelaysComeFromTheKeysTimeStamps_HoweverLateTheWindowGetsThem)
{
    // The display server's clock just before it wraps at 2^32 ms; the keys all reach the
    // window at once, as they do when it was busy.
    constexpr uint32_t t0 = 0xFFFF'FF00u;
    // t0 lies 256 ms before the wrap, so the third stamp comes out as 94. Subtracting the second
    // in 32 bits still gives 250.
    const std::pair<QEvent::Type, uint32_t> keys[] = {
        {QEvent::KeyPress, t0},
        {QEvent::KeyRelease, t0 + 100},
        {QEvent::KeyPress, t0 + 350},          // past the wrap
        {QEvent::KeyRelease, t0 + 350 + 70'000}, // longer than a delay holds
    };
    StartRecording();
    for (const auto& [type, stamp] : keys) {
        // Built by hand because the test needs its own time stamps, and sent to the native window
        // handle.
        QKeyEvent event(type, Qt::Key_A, Qt::NoModifier, 0, XK_a, 0);
        event.setTimestamp(stamp);
        QCoreApplication::sendEvent(window.windowHandle(), &event);
    }
    StopRecording();

    ASSERT_EQ(Events(0), (std::vector<std::pair<int, int>>{{4, 1}, {4, 2}, {4, 1}, {4, 2}}));
    // A delay belongs to the earlier event of a pair: event 0 holds the 100 ms until event 1. The
    // 70,000 ms gap is cut to 65535.
    EXPECT_EQ(g_UserMacros[0].Delay(0), 100);
    EXPECT_EQ(g_UserMacros[0].Delay(1), 250);
    EXPECT_EQ(g_UserMacros[0].Delay(2), 65535);
}

TEST(ElapsedMs, TimeOfDayDifferences)
{
    struct Case {
        int32_t last, now, expected;
    };
    // Times are milliseconds of the day, which has 86,400,000. From 86,399,990 to 10 is 10 + 10 =
    // 20; a clock set back by 1,000,000 reads as 85,400,000 and is capped.
    const Case cases[] = {
        {1000, 1100, 100},
        {5000, 5000, 0},
        {86'399'990, 10, 20},   // midnight in between
        {0, 100'000, 65535},    // more than a delay can hold
        {86'000'000, 85'000'000, 65535}, // a clock set back reads as almost a day
    };
    for (const Case& c : cases) {
        g_nLastEventTime = c.last;
        EXPECT_EQ(ElapsedMsAt(c.now), c.expected) << c.last << " -> " << c.now;
        // The call also moves the stored time on to now, so the next difference starts from there.
        EXPECT_EQ(g_nLastEventTime, c.now);
    }
    // The stored time is global, so it is put back for whatever test runs next.
    g_nLastEventTime = 0;
}

} // namespace
