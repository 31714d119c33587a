// SPDX-License-Identifier: GPL-2.0-or-later
#include "macros/MacroEdit.h"

#include <algorithm>

#include "macros/MacroSlot.h"

namespace {

// Edits the user macro table in place: events are inserted, removed and retimed within a slot, and
// whole macros are removed, cleared or named. Each editing function first rejects a bad slot
// index, then holds the table guard until it returns, so another holder of the lock never meets a
// half-shifted slot. Lookups take no lock and rely on edits running on the same thread.
bool IsTableSlot(int index) { return index >= 0 && index < MACRO_TABLE_SLOTS; }

// An event and its delay are stored separately, so both must move together or delays would end up
// on the wrong events.
void CopyEvent(MacroSlot& slot, int to, int from)
{
    slot.Events[to] = slot.Events[from];
    slot.SetDelay(to, slot.Delay(from));
}

// The search is bounded by the field, so a name without a terminator ends at its last unit. The
// view points into the slot and changes with it.
std::u16string_view NameView(const MacroSlot& slot)
{
    const char16_t* name = slot.szName;
    const auto length = std::find(name, name + MACRO_NAME_UNITS, u'\0') - name;
    return {name, static_cast<std::size_t>(length)};
}

} // namespace

int FindMacroByName(std::u16string_view name)
{
    for (int i = 0; i < g_nMacroCount && i < MACRO_TABLE_SLOTS; ++i) {
        if (NameView(g_UserMacros[i]) == name)
            return i;
    }
    return g_nMacroCount;
}

InsertResult InsertMacroEvent(int macro, int position, uint8_t code, uint8_t type)
{
    if (!IsTableSlot(macro))
        return InsertResult::NoSuchSlot;
    if (g_UserMacros[macro].nEventCount + 1 > MACRO_INSERT_LIMIT)
        return InsertResult::Overflow;
    MacroTableGuard guard = LockMacroTables();
    MacroSlot& slot = g_UserMacros[macro];
    const int count = slot.nEventCount + 1;
    slot.nEventCount = static_cast<uint8_t>(count);
    // count already includes the new event, so count - 1 is the append position: with 3 events,
    // position 9 becomes 3.
    position = std::clamp(position, 0, count - 1);
    // Runs from the end down so each entry is copied before it is overwritten; running upward
    // would repeat one event to the end.
    for (int e = count - 1; e > position; --e)
        CopyEvent(slot, e, e - 1);
    slot.Events[position] = {code, type};
    slot.SetDelay(position, DEFAULT_EVENT_DELAY);
    return InsertResult::Inserted;
}

void SetMacroEventDelay(int macro, int event, uint16_t ms)
{
    // The limit is the slot's capacity, not its event count, so a delay past the last event can be
    // set.
    if (!IsTableSlot(macro) || event < 0 || event >= MACRO_EVENT_CAPACITY)
        return;
    MacroTableGuard guard = LockMacroTables();
    g_UserMacros[macro].SetDelay(event, ms);
}

void DeleteMacroEvent(int macro, int index)
{
    if (!IsTableSlot(macro) || index < 0)
        return;
    MacroTableGuard guard = LockMacroTables();
    MacroSlot& slot = g_UserMacros[macro];
    // Stops at 0, as a decrement of an empty macro would wrap to 255 in the byte.
    const int count = slot.nEventCount > 0 ? slot.nEventCount - 1 : 0;
    slot.nEventCount = static_cast<uint8_t>(count);
    // Deleting index 1 of 4 events copies 2 to 1, then 3 to 2.
    for (int e = index; e < count; ++e)
        CopyEvent(slot, e, e + 1);
}

void RemoveMacro(int index)
{
    const int count = std::min<int>(g_nMacroCount, MACRO_TABLE_SLOTS);
    if (index < 0 || index >= count)
        return;
    MacroTableGuard guard = LockMacroTables();
    // The ranges overlap, which std::copy allows because the destination starts before the source.
    std::copy(g_UserMacros + index + 1, g_UserMacros + count, g_UserMacros + index);
    MacroSlot& freed = g_UserMacros[count - 1];
    freed.bRepeat = 0;
    freed.SetRepeatCount(1);
    freed.nEventCount = 0;
    g_nMacroCount = static_cast<int16_t>(count - 1);
}

void ClearMacroSlot(int index)
{
    if (!IsTableSlot(index))
        return;
    MacroTableGuard guard = LockMacroTables();
    g_UserMacros[index] = MacroSlot{};
}

std::u16string_view StoredMacroName(std::u16string_view name)
{
    std::size_t length = std::min<std::size_t>(name.size(), MACRO_NAME_MAX_UNITS);
    // A high surrogate as the last unit kept would leave half a character.
    if (length > 0 && length < name.size() && name[length - 1] >= 0xD800 && name[length - 1] <= 0xDBFF)
        --length;
    return name.substr(0, length);
}

void SetMacroName(int index, std::u16string_view name)
{
    if (!IsTableSlot(index))
        return;
    const std::u16string_view stored = StoredMacroName(name);
    MacroTableGuard guard = LockMacroTables();
    MacroSlot& slot = g_UserMacros[index];
    // Clearing first leaves a terminator after the copied units. It also means name must not view
    // this same slot, or it would be erased before the copy.
    std::fill(std::begin(slot.szName), std::end(slot.szName), u'\0');
    std::copy(stored.begin(), stored.end(), slot.szName);
}

std::u16string MacroName(int index)
{
    if (!IsTableSlot(index))
        return {};
    return std::u16string(NameView(g_UserMacros[index]));
}

bool SelectedMacroRepeats()
{
    // Read once, so the index checked is the index used.
    const int32_t macro = g_nCurMacro;
    return macro >= 0 && macro < MACRO_TABLE_SLOTS && g_UserMacros[macro].bRepeat == 1;
}
