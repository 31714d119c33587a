// SPDX-License-Identifier: GPL-2.0-or-later
// IniFile: reads and writes single keys of an INI file the way the program's settings
// and macro files expect. Section and key names are case-insensitive; values are
// trimmed of surrounding blanks (space, TAB, VT, FF, CR, LF, 0x1A) and lose a pair of
// enclosing quotes; a missing file, section or key reads as empty. Lines end at LF,
// CRLF or a lone CR; key lines before the first header belong to the section "".
// A write updates a key in place (keeping the file's spelling of its name), or appends it
// after the last key line of its section (blank lines and comments that close the
// section stay below it), or creates the section at the end (and the file); every
// other line stays byte for byte, line endings included; a write of the value a key
// already holds leaves the file untouched. Text that would break the
// line structure (a line break in a value, '=' in a key, ']' in a section) is refused.
// Files may be UTF-8 (with or without BOM) or UTF-16LE (with or without BOM); a write
// keeps the encoding and a new file is UTF-8 without BOM. A file that holds NUL bytes
// and does not look like UTF-16LE is never written (said once on stderr). Writes replace the file atomically, and
// writes to one file from several threads never lose keys, nor, for the files of the
// settings folder, writes from several processes (SettingsWriteLock).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Like a read into a buffer of bufferChars characters: at most bufferChars - 1 UTF-16
// units of the value come back (never a split surrogate pair), then a pair of enclosing
// quotes comes off. UTF-8 result.
std::string ReadIniString(const std::filesystem::path& file, std::string_view section,
                          std::string_view key, std::size_t bufferChars);

// value is UTF-8. Returns false (and leaves the old file intact) when the file cannot
// be written; reason, when given, says why.
bool WriteIniString(const std::filesystem::path& file, std::string_view section,
                    std::string_view key, std::string_view value, std::string* reason = nullptr);

// Several keys of one section in one atomic replace: all of them reach the file or none
// does. Used for whole-profile saves, so a save costs one file write instead of one per key.
bool WriteIniStrings(const std::filesystem::path& file, std::string_view section,
                     const std::vector<std::pair<std::string, std::string>>& keyValues,
                     std::string* reason = nullptr);

// The same, with the values taken while the file is locked against other writers: a
// write another thread made meanwhile either is older than the values or waits for them,
// so values read from shared state never overwrite a newer key with an older one.
using IniValuesUnderLock = std::function<std::vector<std::pair<std::string, std::string>>()>;
bool WriteIniStrings(const std::filesystem::path& file, std::string_view section, const IniValuesUnderLock& values,
                     std::string* reason = nullptr);

// How many INI files this process has written so far (replaced with new contents). A
// reader that keeps a file in memory compares it to learn that a save of ours may have
// changed the file; edits from outside it must learn of otherwise.
std::uint64_t IniFileWrites();

// Takes the key out of the section (every line of it); the rest of the file stays byte
// for byte, and a missing key leaves the file untouched. False when the file cannot be
// written.
bool RemoveIniKey(const std::filesystem::path& file, std::string_view section, std::string_view key,
                  std::string* reason = nullptr);

// Every key of a section with its whole value, in file order (the first of two equal
// keys counts); a missing file or section gives none.
std::vector<std::pair<std::string, std::string>> ReadIniSection(const std::filesystem::path& file,
                                                                 std::string_view section);
