// SPDX-License-Identifier: GPL-2.0-or-later
// Record-level edits of the user macro table that keep a slot consistent. All run on
// the window thread and take the table lock while they change a slot.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Index of the first user macro whose name equals name exactly; g_nMacroCount when none.
int FindMacroByName(std::u16string_view name);

enum class InsertResult { Inserted, Overflow, NoSuchSlot };

// Inserts one event before position (position = nEventCount appends; a larger
// position appends too) with the default delay. At the insert limit nothing changes and
// Overflow comes back: the caller tells the user (the "overflow" message).
InsertResult InsertMacroEvent(int macro, int position, uint8_t code, uint8_t type);

// The delay after one event of a user macro, under the table lock. Other indexes change
// nothing.
void SetMacroEventDelay(int macro, int event, uint16_t ms);

// Removes one event; the old last entry keeps its bytes. An empty macro stays empty;
// an index at or past the end only lowers the count.
void DeleteMacroEvent(int macro, int index);

// Removes user macro index (0..count-1) and closes the gap; the freed slot gets the
// header "play once, count 1, no events". Other indexes change nothing.
void RemoveMacro(int index);

// All 1064 bytes of a user slot to 0.
void ClearMacroSlot(int index);

// The part of a name a slot keeps: at most 19 UTF-16 units, never ending inside a
// surrogate pair.
std::u16string_view StoredMacroName(std::u16string_view name);
// Stores a name: the field cleared, then StoredMacroName (name) copied.
void SetMacroName(int index, std::u16string_view name);
// The stored name up to its terminator.
std::u16string MacroName(int index);
// Whether the selected user macro (g_nCurMacro) repeats; false when none is selected.
bool SelectedMacroRepeats();
