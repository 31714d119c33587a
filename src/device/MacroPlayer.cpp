// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/MacroPlayer.h"

#include <algorithm>
#include <chrono>

#include "config/AppPaths.h"
#include "config/ConfigRules.h"
#include "config/ConfigStore.h"
#include "config/FunctionCodes.h"
#include "config/SharedField.h"
#include "device/ApplyConfiguration.h"
#include "device/FeatureReports.h"
#include "device/InputReader.h"
#include "device/MacroSchedule.h"
#include "device/MacroTrigger.h"
#include "device/MouseState.h"
#include "seams/Seams.h"

using namespace std::chrono_literals;

// A pending trigger is carried out in one turn: its code is matched to a button, a DPI or rate
// switch is mirrored into the records and the saved profile, and then the button's function runs.
// That function may play a macro, send a media key or ask the Host to launch a program. Each macro
// event changes the held state below and sends the whole of it, so every pass ends by releasing
// everything. The trigger flag is cleared last, which lets the next trigger in.
uint8_t g_KeyState[KEY_STATE_SLOTS] = {};
uint8_t g_MouseButtonState = 0xFF;

namespace {

constexpr std::chrono::milliseconds MIN_EVENT_DELAY = 15ms;
constexpr std::chrono::milliseconds RELEASE_PAUSE = 10ms;

void AddKeyToState(uint8_t code)
{
    // Zero marks a free slot. RemoveKeyFromState leaves no gaps, so the first zero also marks the
    // end of the held keys.
    uint8_t* empty = std::find(g_KeyState, g_KeyState + KEY_STATE_SLOTS, 0);
    if (empty != g_KeyState + KEY_STATE_SLOTS)
        *empty = code;
}

// Waits on the caller's timetable, so both pauses count towards the deadlines of the next pass.
void ReleaseAllKeys(MacroSchedule& schedule)
{
    schedule.Wait(RELEASE_PAUSE);
    g_MouseButtonState |= MouseButtonStateLayout::allButtons;
    SendMouseButtonState(g_MouseButtonState);
    schedule.Wait(RELEASE_PAUSE);
    std::fill(g_KeyState, g_KeyState + KEY_STATE_SLOTS, 0);
    SendKeyState(g_KeyState);
}

void RequestRepaint()
{
    if (Host* host = TheSeams().host)
        host->RequestRepaint();
}

void LaunchProgram(HostProgram program)
{
    if (Host* host = TheSeams().host)
        host->LaunchProgram(program);
}

void NotifyMouseSwitch(const MouseSwitch& change)
{
    if (Host* host = TheSeams().host)
        host->NotifyMouseSwitch(change);
}

// The mouse's own switches change the profile the mouse has, and so what it should have
// (MouseState.h). While an application rule's profile is on it, that is the rule's: its
// section is saved and the page being edited (another profile, perhaps with edits not
// applied) stays as it is. A rule naming the current profile changes both, as without
// rules.
int RuleProfileOtherThanCurrent()
{
    const int profile = RuleProfileOnMouse();
    // 0 sends the callers to the page being edited. A rule's profile 3 gives 3 while profile 2 is
    // current, but 0 while 3 is current.
    return profile == CurConfig.load() ? 0 : profile;
}

void MirrorDpiSwitch(uint8_t value)
{
    const int32_t level = NormaliseDpiLevel(value);
    // Updates the records in memory; the branches below take care of the file and the page.
    NoteDpiLevelSwitched(level);
    int profile = RuleProfileOtherThanCurrent();
    if (profile != 0) {
        SaveDpiLevel(ConfigPath(), profile, level);
    } else {
        profile = CurConfig;
        StoreReportedDpiLevel(level);
        RequestRepaint();
        SaveDpiLevel(ConfigPath(), profile);
    }
    NotifyMouseSwitch({MouseSwitch::Kind::DpiLevel, level, profile});
}

// No value comes with this switch, so the new speed is stepped on from the stored one: the saved
// section for a rule's profile, g_Config for the current one.
void MirrorRateSwitch()
{
    int profile = RuleProfileOtherThanCurrent();
    uint8_t speed = 0;
    if (profile != 0) {
        speed = NextUsbSpeed(ReadProfile(ConfigPath(), profile, false).USB_SPEED);
        SaveUsbSpeed(ConfigPath(), profile, speed);
    } else {
        profile = CurConfig;
        AdvanceUsbSpeed();
        RequestRepaint();
        speed = ReadShared(g_Config.USB_SPEED);
        SaveUsbSpeed(ConfigPath(), profile, speed);
    }
    NoteUsbSpeedSwitched(speed);
    NotifyMouseSwitch({MouseSwitch::Kind::UsbSpeed, speed, profile});
}

void CarryOutFunction(int32_t function)
{
    switch (FunctionInfoFor(function).action) {
    case HostAction::UserMacro: {
        // The index is the distance from the first macro code. The slot is a copy, so an edit
        // during a long playback does not reach it.
        const MacroSlot slot = CopyUserMacro(function - FUNC_USER_MACRO_FIRST);
        PlayMacro(slot, UserMacroPasses(slot, MacroHoldMode()));
        break;
    }
    case HostAction::ConstMacro:
        PlayMacro(CopyConstMacro(function - FUNC_CONST_MACRO_FIRST), 1);
        break;
    case HostAction::ConsumerKey:
        SendConsumerKey(ConsumerUsageForFunction(function));
        break;
    case HostAction::RunCalculator:
        LaunchProgram(HostProgram::Calculator);
        break;
    case HostAction::RunTerminal:
        LaunchProgram(HostProgram::Terminal);
        break;
    case HostAction::DpiSwitch:      // the mouse switches by itself; the flags below mirror it
    case HostAction::UsbSpeedSwitch:
    case HostAction::None:
        break;
    }
}

} // namespace

void RemoveKeyFromState(uint8_t code)
{
    uint8_t* end = g_KeyState + KEY_STATE_SLOTS;
    uint8_t* held = std::find(g_KeyState, end, code);
    if (held == end)
        return;
    // Without 5, the keys 4 5 6 0 0 0 become 4 6 0 0 0 0. The shift leaves the last slot as it
    // was, so with six keys held it would repeat slot 4 unless cleared.
    std::copy(held + 1, end, held);
    g_KeyState[KEY_STATE_SLOTS - 1] = 0;
}

void SendMacroEvent(uint8_t code, uint8_t type)
{
    if (code < MACRO_MOUSE_LEFT) {
        if (type == MACRO_EVENT_DOWN)
            AddKeyToState(code);
        else if (type == MACRO_EVENT_UP)
            RemoveKeyFromState(code);
        SendKeyState(g_KeyState);
        return;
    }
    // Codes past the middle button get no bit, which also keeps the index inside the table.
    const uint8_t bit = code <= MACRO_MOUSE_MIDDLE ? MouseButtonStateLayout::buttonBits[code - MACRO_MOUSE_LEFT] : 0;
    // Pressed is a cleared bit: left and then right take 0xFF to 0xFE and then 0xFC.
    if (type == MACRO_EVENT_DOWN)
        g_MouseButtonState &= static_cast<uint8_t>(~bit);
    else if (type == MACRO_EVENT_UP)
        g_MouseButtonState |= bit;
    SendMouseButtonState(g_MouseButtonState);
}

void ReleaseAllKeys()
{
    MacroSchedule schedule(*TheSeams().clock.load());
    ReleaseAllKeys(schedule);
}

void PlayMacro(const MacroSlot& slot, int passes)
{
    MacroSchedule schedule(*TheSeams().clock.load());
    for (int pass = 0; pass < passes; ++pass) {
        for (int e = 0; e < slot.nEventCount; ++e) {
            SendMacroEvent(slot.Events[e].code, slot.Events[e].type);
            schedule.Wait(std::max<std::chrono::milliseconds>(std::chrono::milliseconds(slot.Delay(e)), MIN_EVENT_DELAY));
        }
        // Releasing before the stop is looked at means a stopped macro leaves nothing held. A stop
        // raised during a pass waits for the end of that pass.
        ReleaseAllKeys(schedule);
        if (g_bMacroStop.load())
            break;
    }
}

// The hold mode count is a ceiling; a stop request ends the playback sooner.
int UserMacroPasses(const MacroSlot& slot, bool holdMode)
{
    if (holdMode)
        return HOLD_MODE_PASSES;
    return slot.bRepeat == 0 ? 1 : slot.RepeatCount();
}

void PlayTrigger(uint8_t code, uint8_t value)
{
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        if (INPUT_BUTTON_EVENT_BASE + PhysicalButtonCodes[i] != code)
            continue;
        if (g_bDpiButton[i].load())
            MirrorDpiSwitch(value);
        if (g_bRateButton[i].load())
            MirrorRateSwitch();
        // Runs after the mirroring, because a macro can keep this thread busy for a long time.
        CarryOutFunction(ButtonFunction(i));
    }
}

void MacroPlayerTurn()
{
    if (g_bMacroActive.load(std::memory_order_acquire))
        PlayTrigger(g_nTriggerCode.load(std::memory_order_relaxed), g_nTriggerValue.load(std::memory_order_relaxed));
    // The stop first: once the flag is clear the reader may accept the next trigger, and
    // a stop it raises for that one must not be wiped here.
    g_bMacroStop.store(false);
    g_bMacroActive.store(false, std::memory_order_release);
}

void MacroPlayerThread()
{
    for (;;) {
        // Returns at once if the flag is already set, so a trigger raised before the wait is not
        // missed.
        g_bMacroActive.wait(false, std::memory_order_acquire);
        MacroPlayerTurn();
    }
}

void ResetMacroPlayer()
{
    std::fill(g_KeyState, g_KeyState + KEY_STATE_SLOTS, 0);
    g_MouseButtonState = 0xFF;
}
