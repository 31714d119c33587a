// SPDX-License-Identifier: GPL-2.0-or-later
// The event list's context menu: which macro and event a right click chose, and the
// menu's commands on the user macro table (insert a mouse-button event before or after
// it, delete it, store an edited delay). The window shows the menu and rebuilds the
// list; nothing here writes the macro file: changes wait for a save.
#pragma once

#include <cstdint>
#include <string_view>

// Set by every right click on the advanced page (window thread).
extern int32_t g_nEventLineCount; // lines of the event list at the click
extern int32_t g_nMenuEventLine;  // the event list's selected line after it (-1: none)
extern int32_t g_nMenuMacro;      // the macro list's selected line after it, at most 11
extern int32_t g_nMenuEvent;      // g_nMenuEventLine / 2, toward zero: the event acted on

// Back to program start. For tests.
void ResetEventMenuState();

// The event-list line under a pointer at pointerY (screen), for a list whose client
// area starts at listTop (screen), shows topLine first and has lines itemHeight high.
// 0 when the height is 0.
int32_t EventListLineAt(int32_t itemHeight, int32_t topLine, int32_t listTop, int32_t pointerY);

// After every right click: what the commands will act on.
void RememberMenuTarget(int32_t selectedEventLine, int32_t selectedMacroLine);

// What a command asks of the window afterwards.
enum class EventMenuResult {
    Nothing,      // recording, or no macro to act on: nothing changed, nothing to show
    Rebuild,      // rebuild the event list from g_nMenuMacro
    Overflow,     // the macro is full: tell the user, rebuild the list all the same
};

EventMenuResult AddEventBefore(uint8_t code, uint8_t type);
// listEmpty: the event list had no lines (the first event of an empty macro).
EventMenuResult AddEventAfter(uint8_t code, uint8_t type, bool listEmpty);
EventMenuResult DeleteEvent();
// The delay after the event of an edited delay line (line / 2) of user macro `macro`,
// read back from the line's text: the low two bytes of the number, without a range
// check. Nothing for another line, a macro that does not exist, or while recording.
EventMenuResult StoreEditedDelay(int32_t macro, int32_t delayLine, std::string_view lineText);
// Whether Modify Delay may open the edit: the remembered line is a delay line.
bool CanModifyDelay();

// The menu's commands (the numbers of menus 154 and 161), decoded. Both languages'
// numbers are understood, whichever menu is loaded.
struct EventMenuCommand {
    enum class Kind { None, AddBefore, AddAfter, ModifyDelay, Delete } kind = Kind::None;
    uint8_t code = 0; // 240 left, 241 right, 242 middle button
    uint8_t type = 0; // 1 press, 2 release
};
EventMenuCommand DecodeEventMenuCommand(int command);
