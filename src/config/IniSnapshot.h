// SPDX-License-Identifier: GPL-2.0-or-later
// IniSnapshot: one read of an INI file, indexed once, so each later look-up costs only
// what it returns, however long the file's lines are. Looks up the way the Windows
// profile functions do: the first section of a name and the first key in it count; key
// lines before the first header belong to the section named "".
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class IniSnapshot {
public:
    // The file's text, decoded; a missing or unreadable file gives an empty snapshot.
    static IniSnapshot FromFile(const std::filesystem::path& file);
    explicit IniSnapshot(std::string text); // UTF-8

    // Like a read into a buffer of bufferChars characters (see CutIniValue); a missing
    // section or key reads as empty. UTF-8 result.
    std::string Value(std::string_view section, std::string_view key, std::size_t bufferChars) const;
    // Every key of the section with its value, in file order, names as the file spells
    // them; the first of two equal keys counts, as for Value. Values whole (UTF-8).
    std::vector<std::pair<std::string, std::string>> Entries(std::string_view section) const;
    // The decoded text it was made from.
    const std::string& Text() const { return m_text; }

private:
    struct Span {
        std::size_t pos = 0, len = 0;
    };
    using Keys = std::unordered_map<std::string, Span>; // by folded name

    std::string m_text;
    std::unordered_map<std::string, Keys> m_sections; // by folded name
};
