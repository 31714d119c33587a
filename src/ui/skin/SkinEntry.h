// SPDX-License-Identifier: GPL-2.0-or-later
// Reading one value of a skin layout file and cutting it into its seven text fields.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "config/IniSnapshot.h"

inline constexpr std::size_t SKIN_ENTRY_BUFFER_CHARS = 260; // read buffer incl. terminator
inline constexpr int SKIN_ENTRY_FIELD_COUNT = 7;
inline constexpr int SKIN_ENTRY_MAX_COMMAS = 6;

// Field 0 label (function name in FUN_STRING), 1..4 x, y, width, height, 5 caption,
// 6 whatever follows the sixth comma.
struct SkinEntryFields {
    std::array<std::string, SKIN_ENTRY_FIELD_COUNT> field;
};

// The cutting rule of the layout files (see SkinEntry.cpp). tooManyCommas tells whether
// the value had more than six commas; the fields are filled all the same.
SkinEntryFields SplitSkinEntry(std::string_view value, bool* tooManyCommas = nullptr);

// Numbers in layout values: leading blanks, optional sign, digits up to the first other
// character; no digits gives 0.
int32_t SkinNumber(std::string_view field);

// Tests that a layout file exists. When it does not: the "file not found" message, then
// the program ends through ExitDriver, and false comes back so the caller stops at once.
bool RequireSkinFile(const std::filesystem::path& file);

// Reads key (formatted "%d") of section of a layout file read once (after RequireSkinFile)
// with a 260-character buffer and cuts it. A value with more than six commas shows
// the "error loading ini" message once and is still used.
SkinEntryFields ReadSkinEntry(const IniSnapshot& layout, std::string_view section, int key);
