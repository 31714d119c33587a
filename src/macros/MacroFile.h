// SPDX-License-Identifier: GPL-2.0-or-later
// Macro files: INI files whose section Macros holds macroNum and one key per macro, each
// value 1064 three-digit fields. Used for the user, constant and default macro files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "macros/MacroSlot.h"

inline constexpr int MACRO_FIELD_DIGITS = 3;
inline constexpr int MACRO_VALUE_CHARS = static_cast<int>(MACRO_SLOT_SIZE) * MACRO_FIELD_DIGITS; // 3192

enum class MacroTable { User, Const };

// One byte as three decimal digits with leading zeros ("007", "042", "255").
std::string FormatMacroByte(uint8_t value);

// The 3192-character value of one slot, in file field order (event codes as
// virtual keys), and the reverse. A short or non-numeric field reads as 0.
std::string EncodeMacroSlot(const MacroSlot& slot);
MacroSlot DecodeMacroSlot(const std::string& value);

// Replaces the first macroNum slots of the table and its count from the file; for the
// user table also selects the last macro. A file that cannot be opened reads as empty
// and false comes back: the caller tells the user (the "file not found" message). macroNum below 0
// reads as 0; above the table's room (12 user macros, 13 constant macros) only the
// slots that fit are loaded.
bool LoadMacroFile(const std::filesystem::path& path, MacroTable target);

// Writes macroNum and the user slots 0..count-1. Keys beyond the count are left in the
// file (the loader stops at macroNum). Returns false when a write failed.
bool SaveMacroFile(const std::filesystem::path& path);

// Start-up: g_strMacroFile from VER_SEL, its macros into the user table, then
// constMacro.dat into the constant table. Returns how many of the two files could not
// be opened (the caller shows one message for each).
int LoadMacrosAtStart();
