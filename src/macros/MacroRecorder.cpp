// SPDX-License-Identifier: GPL-2.0-or-later
// Recording a user macro from key messages (see MacroRecorder.h).
#include "macros/MacroRecorder.h"

#include <algorithm>
#include <chrono>

#include "macros/KeyCodes.h"
#include "macros/MacroEdit.h"
#include "macros/MacroSlot.h"

namespace {

constexpr int32_t MS_PER_DAY = 86'400'000;
constexpr int32_t MAX_DELAY_MS = 65535;

bool IsRecordableSlot(int slot) { return slot >= 0 && slot < MAX_USER_MACROS; }

bool IsHeldKey(uint8_t key)
{
    const int held = std::clamp(g_nHeldKeys, 0, MAX_HELD_KEYS);
    return std::find(g_HeldKeys, g_HeldKeys + held, key) != g_HeldKeys + held;
}

// Drops a held key; false when it was never recorded as pressed.
bool ReleaseHeldKey(uint8_t key)
{
    const int held = std::clamp(g_nHeldKeys, 0, MAX_HELD_KEYS);
    uint8_t* const end = g_HeldKeys + held;
    uint8_t* const found = std::find(g_HeldKeys, end, key);
    if (found == end)
        return false;
    std::copy(found + 1, end, found);
    *(end - 1) = 0;
    g_nHeldKeys = held - 1;
    return true;
}

int32_t UtcTimeOfDayMs()
{
    using namespace std::chrono;
    const auto now = time_point_cast<milliseconds>(system_clock::now()).time_since_epoch();
    return static_cast<int32_t>(now.count() % MS_PER_DAY);
}

} // namespace

bool BeginRecording(int slot, std::u16string_view name)
{
    if (!IsRecordableSlot(slot))
        return false;
    std::fill(std::begin(g_HeldKeys), std::end(g_HeldKeys), uint8_t{0});
    g_nHeldKeys = 0;
    g_nRecordMacro = slot;
    g_nUpLines = 0;
    g_nDownLines = 0;
    g_nRecordedEvents = 0;
    g_LastStamp.reset();
    ClearMacroSlot(slot);
    SetMacroName(slot, name);
    g_nCurMacro = slot;
    MacroTableGuard guard = LockMacroTables();
    g_UserMacros[slot].bRepeat = 0;
    g_UserMacros[slot].SetRepeatCount(1);
    return true;
}

void EndRecording()
{
    if (!IsRecordableSlot(g_nRecordMacro))
        return;
    MacroTableGuard guard = LockMacroTables();
    g_UserMacros[g_nRecordMacro].nEventCount = static_cast<uint8_t>(std::clamp(g_nRecordedEvents, 0, MAX_RECORDED_EVENTS));
}

bool RecordKeyMessage(KeyMessage message, const std::function<void(int, int)>& addEventLines, uint32_t stampMs)
{
    const uint8_t key = static_cast<uint8_t>(message.wParam & 0xFF);
    const bool press = IsKeyPressMessage(message.message);
    const int n = g_nRecordedEvents;

    bool recorded = false;
    // A key still held can only come again as its auto-repeat: after another key's
    // release the X server goes on repeating it, and the last message is then no longer
    // the same.
    const bool repeat = message == g_LastKeyMessage || (press && IsHeldKey(key));
    if (repeat || n >= MAX_RECORDED_EVENTS || !IsRecordableSlot(g_nRecordMacro)) {
        // A key repeat of a held key, or no room left: nothing recorded.
    } else if (press) {
        // Past the press limit, or with every held-key entry in use, the key is ignored
        // as if it had never come.
        if (g_nDownLines >= MAX_RECORDED_PRESSES || g_nHeldKeys >= MAX_HELD_KEYS)
            return false;
        g_HeldKeys[g_nHeldKeys++] = key;
        recorded = true;
    } else {
        // A release whose press was not recorded (held before the recording began).
        if (!ReleaseHeldKey(key))
            return false;
        recorded = true;
    }

    if (recorded) {
        int32_t elapsed = ElapsedMs();
        if (stampMs != 0 && g_LastStamp)
            elapsed = static_cast<int32_t>(std::min<uint32_t>(stampMs - *g_LastStamp, MAX_DELAY_MS));
        g_LastStamp = stampMs != 0 ? std::optional<uint32_t>(stampMs) : std::nullopt;
        {
            MacroTableGuard guard = LockMacroTables();
            MacroSlot& slot = g_UserMacros[g_nRecordMacro];
            slot.Events[n] = {VirtualKeyToUsage(key), press ? MACRO_EVENT_DOWN : MACRO_EVENT_UP};
            // The first event keeps delay 0 until a second one measures its pause.
            if (n > 0) {
                slot.SetDelay(n - 1, static_cast<uint16_t>(elapsed));
                slot.SetDelay(n, DEFAULT_EVENT_DELAY);
            }
        }
        if (addEventLines)
            addEventLines(g_nRecordMacro, n);
        g_nRecordedEvents = n + 1;
    }
    g_LastKeyMessage = message;
    return recorded;
}

int32_t ElapsedMs() { return ElapsedMsAt(UtcTimeOfDayMs()); }

int32_t ElapsedMsAt(int32_t timeOfDayMs)
{
    int32_t d = timeOfDayMs - g_nLastEventTime;
    g_nLastEventTime = timeOfDayMs;
    if (d < 0)
        d += MS_PER_DAY;
    return std::min(d, MAX_DELAY_MS);
}
