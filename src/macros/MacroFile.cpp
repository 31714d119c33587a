// SPDX-License-Identifier: GPL-2.0-or-later
#include "macros/MacroFile.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "config/AppPaths.h"
#include "config/AtomicFile.h"
#include "config/ConfigStore.h"
#include "config/IniFile.h"
#include "config/IniSnapshot.h"
#include "config/TextEncoding.h"
#include "macros/KeyCodes.h"

namespace {

constexpr const char* MACRO_SECTION = "Macros";
constexpr const char* MACRO_COUNT_KEY = "macroNum";
// macroNum is read through a 3-character buffer, so at most two digits are seen.
constexpr std::size_t MACRO_COUNT_BUFFER = 3;
// The whole value plus its terminator. (A buffer of exactly 3192 would cut the last
// digit of the final field, the delay high byte of event 254.)
constexpr std::size_t MACRO_VALUE_BUFFER = MACRO_VALUE_CHARS + 1;
constexpr int MACRO_NAME_FIELDS = 40;   // UTF-16LE: low byte, then high byte of each unit
constexpr int MACRO_HEADER_FIELDS = 44; // the name, repeat switch, count low/high, event count
constexpr int FIELDS_PER_EVENT = 4;     // code, type, delay low, delay high

int TableRoom(MacroTable target) { return target == MacroTable::User ? MAX_USER_MACROS : MACRO_TABLE_SLOTS; }

// Byte f of the file's field order, as it lives in the slot.
uint8_t FieldValue(const MacroSlot& slot, int f)
{
    if (f < MACRO_NAME_FIELDS) {
        const char16_t unit = slot.szName[f / 2];
        return static_cast<uint8_t>(f % 2 == 0 ? unit & 0xFF : unit >> 8);
    }
    if (f < MACRO_HEADER_FIELDS)
        return reinterpret_cast<const uint8_t*>(&slot)[f];
    const int e = (f - MACRO_HEADER_FIELDS) / FIELDS_PER_EVENT;
    switch ((f - MACRO_HEADER_FIELDS) % FIELDS_PER_EVENT) {
    case 0: return UsageToVirtualKey(slot.Events[e].code);
    case 1: return slot.Events[e].type;
    case 2: return slot.Delays[e][0];
    default: return slot.Delays[e][1];
    }
}

void SetFieldValue(MacroSlot& slot, int f, uint8_t v)
{
    if (f < MACRO_NAME_FIELDS) {
        char16_t& unit = slot.szName[f / 2];
        unit = static_cast<char16_t>(f % 2 == 0 ? (unit & 0xFF00) | v : (unit & 0x00FF) | v << 8);
        return;
    }
    if (f < MACRO_HEADER_FIELDS) {
        reinterpret_cast<uint8_t*>(&slot)[f] = v;
        return;
    }
    const int e = (f - MACRO_HEADER_FIELDS) / FIELDS_PER_EVENT;
    switch ((f - MACRO_HEADER_FIELDS) % FIELDS_PER_EVENT) {
    case 0: slot.Events[e].code = VirtualKeyToUsage(v); break;
    case 1: slot.Events[e].type = v; break;
    case 2: slot.Delays[e][0] = v; break;
    default: slot.Delays[e][1] = v; break;
    }
}

} // namespace

std::string FormatMacroByte(uint8_t value)
{
    const char digits[] = {static_cast<char>('0' + value / 100), static_cast<char>('0' + value / 10 % 10),
                           static_cast<char>('0' + value % 10)};
    return std::string(digits, MACRO_FIELD_DIGITS);
}

std::string EncodeMacroSlot(const MacroSlot& slot)
{
    std::string value;
    value.reserve(MACRO_VALUE_CHARS);
    for (int f = 0; f < static_cast<int>(MACRO_SLOT_SIZE); ++f)
        value += FormatMacroByte(FieldValue(slot, f));
    return value;
}

MacroSlot DecodeMacroSlot(const std::string& value)
{
    // Fields are counted in UTF-16 units, as the file was written. A unit outside ASCII
    // is never a digit, sign or blank, so it stands in the field as one such byte.
    const std::u16string units = Utf8ToUtf16(value);
    MacroSlot slot{};
    for (int f = 0; f < static_cast<int>(MACRO_SLOT_SIZE); ++f) {
        const std::size_t at = static_cast<std::size_t>(f) * MACRO_FIELD_DIGITS;
        std::string field;
        for (std::size_t u = at; u < std::min(at + MACRO_FIELD_DIGITS, units.size()); ++u)
            field += units[u] < 0x80 ? static_cast<char>(units[u]) : '\x7F';
        SetFieldValue(slot, f, static_cast<uint8_t>(ParseIniNumber(field) & 0xFF));
    }
    return slot;
}

bool LoadMacroFile(const std::filesystem::path& path, MacroTable target)
{
    // Only a check: the reads below find nothing in a file that is not there.
    const bool opened = IsReadableFile(path);

    // One read of the file for the count and every macro.
    const IniSnapshot file = IniSnapshot::FromFile(path);
    const int32_t declared = ParseIniNumber(file.Value(MACRO_SECTION, MACRO_COUNT_KEY, MACRO_COUNT_BUFFER));
    const int count = std::clamp<int32_t>(declared, 0, TableRoom(target));

    // Decode outside the lock; the player only ever waits for the copies.
    MacroSlot loaded[MACRO_TABLE_SLOTS];
    for (int i = 0; i < count; ++i)
        loaded[i] = DecodeMacroSlot(file.Value(MACRO_SECTION, std::to_string(i), MACRO_VALUE_BUFFER));

    MacroTableGuard guard = LockMacroTables();
    MacroSlot* table = target == MacroTable::User ? g_UserMacros : g_ConstMacros;
    std::copy(loaded, loaded + count, table);
    if (target == MacroTable::User) {
        g_nMacroCount = static_cast<int16_t>(count);
        g_nCurMacro = count > 0 ? count - 1 : 0;
    } else {
        g_nConstMacroCount = static_cast<int16_t>(count);
    }
    return opened;
}

// One replace of the file for the count and every macro: a save that is cut short leaves
// the old file, never some macros new and some old.
bool SaveMacroFile(const std::filesystem::path& path)
{
    const int count = std::clamp<int>(g_nMacroCount, 0, MAX_USER_MACROS);
    std::vector<std::pair<std::string, std::string>> keyValues{{MACRO_COUNT_KEY, std::to_string(count)}};
    for (int i = 0; i < count; ++i)
        keyValues.emplace_back(std::to_string(i), EncodeMacroSlot(CopyUserMacro(i)));
    return WriteIniStrings(path, MACRO_SECTION, keyValues);
}

int LoadMacrosAtStart()
{
    g_strMacroFile = UserMacroPath();
    const bool user = LoadMacroFile(g_strMacroFile, MacroTable::User);
    const bool constant = LoadMacroFile(ConstMacroPath(), MacroTable::Const);
    return !user + !constant;
}
