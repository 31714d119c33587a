// SPDX-License-Identifier: GPL-2.0-or-later
// ConfigStore: the only code that touches config.ini (and, pointed at a user-chosen
// file, exported profiles). Nothing is cached: every call reads or writes the file, or
// reads the one read of it it is given.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "config/ProfileConfig.h"

class IniSnapshot;

// Section of a profile number: "Config<n>", "CfgReset<n>", or "CfgReset_EN5" for a
// reset of profile 5 in English.
std::string ProfileSectionName(int number, bool fromReset);

// Reads every profile key of the chosen section into g_Config (a missing key gives 0),
// then brings each field into range. fromReset with number 5 and VER_SEL 1 reads
// CfgReset_EN5.
void LoadProfile(const std::filesystem::path& file, int number, bool fromReset);
// The same read into a record of its own; g_Config is not touched.
ProfileConfig ReadProfile(const std::filesystem::path& file, int number, bool fromReset);
ProfileConfig ReadProfile(const IniSnapshot& settings, int number, bool fromReset);
// Writes every profile key of g_Config into "Config<number>", in the file's key order.
// The saves write only the sections the program uses, Config1..Config7; any other
// number writes nothing.
void SaveProfile(const std::filesystem::path& file, int number);
// Single-key writes of DPI_LEVEL / USB_SPEED into "Config<number>": g_Config's value,
// or the one given. Safe from the player thread.
void SaveDpiLevel(const std::filesystem::path& file, int number);
void SaveUsbSpeed(const std::filesystem::path& file, int number);
void SaveDpiLevel(const std::filesystem::path& file, int number, int32_t level);
void SaveUsbSpeed(const std::filesystem::path& file, int number, uint8_t speed);

// Init keys. ReadCurConfig returns the number as read (0 when missing);
// ReadLanguage returns the low 8 bits of VER_SEL.
int32_t ReadCurConfig(const std::filesystem::path& file);
int32_t ReadCurConfig(const IniSnapshot& settings);
int32_t ReadLanguage(const std::filesystem::path& file);
// The language a start shows (0 Chinese, 1 English): VER_SEL of the file, or where the
// file says none (no file, an unreadable one, a hand-edited one without the key) the
// desktop's, never the program's built-in default, so the window and its messages
// speak the session's language.
int32_t StartLanguage(const std::filesystem::path& file, bool desktopEnglish);
void WriteCurConfig(const std::filesystem::path& file, int32_t number);
void WriteLanguage(const std::filesystem::path& file, bool english);
// The text of a settings file (as read, any encoding) with its language set, in the same
// encoding: how a user's first copy of the shipped file takes the desktop's language.
std::string WithLanguage(std::string_view fileBytes, bool english);

// The settings' number rule: skip leading blanks, optional sign, digits up to the
// first other character; empty or no digits gives 0.
int32_t ParseIniNumber(std::string_view text);
