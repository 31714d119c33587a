// SPDX-License-Identifier: GPL-2.0-or-later
// AtomicFile: whole-file reads, and writes that replace a file atomically (temporary
// file in the same folder, flushed to disk, renamed over the old one), so a crash or a
// full disk never leaves a half-written settings or macro file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// True for a regular file this process may open for reading. A directory or an
// unreadable file in a file's place counts as missing, as every reader treats it.
bool IsReadableFile(const std::filesystem::path& file);

// The file's bytes; nullopt when it does not exist or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// Returns false and leaves any old file untouched when the write fails; reason says why.
// A symbolic link is followed: its target is replaced, and a link to nothing is an
// error. A file without write permission (chmod a-w, even for root) is the user's word
// that it stays as it is: it is not replaced.
// The temporary file is "<file>.tmp<pid>-<n>"; on Linux it has that name only for the
// moment between being complete on disk and taking the file's place.
bool ReplaceFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                           std::string* reason);

// The same whole-file-or-nothing write for a file that does not exist yet: false, and
// nothing changed, when one (or a link) is already there or the write fails.
bool CreateFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* reason);

// Removes the temporaries of file that a run of the program which no longer exists left
// beside it (a crash or a kill between naming a temporary and renaming it).
void RemoveStaleTemporaries(const std::filesystem::path& file);
