// SPDX-License-Identifier: GPL-2.0-or-later
#include "macros/EventMenu.h"

#include <algorithm>

#include "macros/KeyNames.h"
#include "macros/MacroEdit.h"
#include "macros/MacroSlot.h"
#include "macros/RecordingState.h"

// Carries out the event list's context menu on the user macro table. A right click stores its
// target through RememberMenuTarget, and the add and delete commands later act on those globals,
// so the target must be remembered first. StoreEditedDelay instead takes its macro and line from
// the caller. Table changes go through the MacroEdit functions, and the returned EventMenuResult
// tells the window what to do next.
int32_t g_nEventLineCount = 0;
int32_t g_nMenuEventLine = -1;
int32_t g_nMenuMacro = 0;
int32_t g_nMenuEvent = 0;

namespace {

// The macro list lines one user macro each; the table has no slot past 11.
constexpr int32_t LAST_MENU_MACRO = MAX_USER_MACROS - 1;

// Commands act only on a macro that exists, and never during a recording.
bool CanEdit(int32_t macro) { return !g_bRecording && macro >= 0 && macro < g_nMacroCount; }
bool CanEdit() { return CanEdit(g_nMenuMacro); }

EventMenuResult Inserted(InsertResult result)
{
    if (result == InsertResult::Overflow)
        return EventMenuResult::Overflow;
    g_nEventLine += 2; // the remembered line follows the event it was on
    return EventMenuResult::Rebuild;
}

} // namespace

void ResetEventMenuState()
{
    g_nEventLineCount = 0;
    g_nMenuEventLine = -1;
    g_nMenuMacro = 0;
    g_nMenuEvent = 0;
}

int32_t EventListLineAt(int32_t itemHeight, int32_t topLine, int32_t listTop, int32_t pointerY)
{
    if (itemHeight == 0)
        return 0;
    return static_cast<int32_t>((int64_t{itemHeight} * topLine - listTop + pointerY) / itemHeight);
}

void RememberMenuTarget(int32_t selectedEventLine, int32_t selectedMacroLine)
{
    g_nMenuEventLine = selectedEventLine;
    // Only the upper end is capped; a selection of -1 is kept and CanEdit turns it down later.
    g_nMenuMacro = std::min(selectedMacroLine, LAST_MENU_MACRO);
    g_nMenuEvent = g_nMenuEventLine / 2;
}

EventMenuResult AddEventBefore(uint8_t code, uint8_t type)
{
    if (!CanEdit())
        return EventMenuResult::Nothing;
    return Inserted(InsertMacroEvent(g_nMenuMacro, g_nMenuEvent, code, type));
}

EventMenuResult AddEventAfter(uint8_t code, uint8_t type, bool listEmpty)
{
    if (!CanEdit())
        return EventMenuResult::Nothing;
    // An event index at the end is fine, since InsertMacroEvent appends there.
    if (!listEmpty)
        return Inserted(InsertMacroEvent(g_nMenuMacro, g_nMenuEvent + 1, code, type));
    const EventMenuResult result = Inserted(InsertMacroEvent(g_nMenuMacro, 0, code, type));
    // Inserted has moved the line on by 2, but the new event is the only one, so its line is 0.
    g_nEventLine = 0;
    return result;
}

EventMenuResult DeleteEvent()
{
    if (!CanEdit())
        return EventMenuResult::Nothing;
    DeleteMacroEvent(g_nMenuMacro, g_nMenuEvent);
    // Steps back one event, two lines, and stops at the top: 6 becomes 4, while 1 and 2 become 0.
    g_nEventLine = g_nEventLine > 2 ? g_nEventLine - 2 : 0;
    return EventMenuResult::Rebuild;
}

EventMenuResult StoreEditedDelay(int32_t macro, int32_t delayLine, std::string_view lineText)
{
    // The line's own event, never the one the last right click chose: an insert or a
    // delete since then has moved the lines under that choice.
    const int32_t event = delayLine / 2;
    // CanEdit must come first, because it proves macro is a valid index before the table is read.
    // A negative line fails IsDelayLine, its remainder never being 1.
    if (!CanEdit(macro) || !IsDelayLine(delayLine) || event >= g_UserMacros[macro].nEventCount)
        return EventMenuResult::Nothing;
    const int32_t v = ReadDelayLine(lineText);
    // Keeps the number modulo 65536 for large input: 300 splits into 44 and 1 and stays 300, while
    // 70000 is stored as 4464.
    SetMacroEventDelay(macro, event, static_cast<uint16_t>(static_cast<uint8_t>(v) | static_cast<uint8_t>(v / 256) << 8));
    return EventMenuResult::Rebuild;
}

bool CanModifyDelay() { return g_nEventLineCount != 0 && IsDelayLine(g_nEventLine); }

namespace {

using Kind = EventMenuCommand::Kind;

// Both languages' numbers for each command.
struct CommandRow {
    int english;
    int chinese;
    EventMenuCommand command;
};
constexpr CommandRow EVENT_COMMANDS[] = {
    {32802, 32817, {Kind::AddBefore, MACRO_MOUSE_LEFT, MACRO_EVENT_DOWN}},
    {32803, 32818, {Kind::AddBefore, MACRO_MOUSE_LEFT, MACRO_EVENT_UP}},
    {32804, 32820, {Kind::AddBefore, MACRO_MOUSE_RIGHT, MACRO_EVENT_DOWN}},
    {32805, 32821, {Kind::AddBefore, MACRO_MOUSE_RIGHT, MACRO_EVENT_UP}},
    {32806, 32823, {Kind::AddBefore, MACRO_MOUSE_MIDDLE, MACRO_EVENT_DOWN}},
    {32807, 32824, {Kind::AddBefore, MACRO_MOUSE_MIDDLE, MACRO_EVENT_UP}},
    {32809, 32829, {Kind::AddAfter, MACRO_MOUSE_LEFT, MACRO_EVENT_DOWN}},
    {32810, 32830, {Kind::AddAfter, MACRO_MOUSE_LEFT, MACRO_EVENT_UP}},
    {32811, 32831, {Kind::AddAfter, MACRO_MOUSE_RIGHT, MACRO_EVENT_DOWN}},
    {32812, 32832, {Kind::AddAfter, MACRO_MOUSE_RIGHT, MACRO_EVENT_UP}},
    {32813, 32833, {Kind::AddAfter, MACRO_MOUSE_MIDDLE, MACRO_EVENT_DOWN}},
    {32814, 32834, {Kind::AddAfter, MACRO_MOUSE_MIDDLE, MACRO_EVENT_UP}},
    {32780, 32835, {Kind::ModifyDelay, 0, 0}},
    {32781, 32836, {Kind::Delete, 0, 0}},
};

} // namespace

EventMenuCommand DecodeEventMenuCommand(int command)
{
    // The two number sets do not overlap, so the first match is the only one; an unknown number
    // yields Kind::None.
    for (const CommandRow& row : EVENT_COMMANDS)
        if (row.english == command || row.chinese == command)
            return row.command;
    return {};
}
