// SPDX-License-Identifier: GPL-2.0-or-later
// AppProfileRules: the settings file's rules kept in memory, indexed by id, with the rest
// of the same read for the profiles they bring, so a focus change costs the same with 2
// rules or 20,000. The file is read again only after it changed: a save of this process
// (any thread) is seen at the next look-up; an edit from outside once a watcher says so.
// One thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/AppProfiles.h"
#include "config/IniSnapshot.h"
#include "seams/FocusSource.h"

class AppProfileRules {
public:
    // Reads file now. True when its rules differ from the ones read before (nothing read
    // before counts as none). A text equal to the last read is not indexed again.
    bool Reload(const std::filesystem::path& file);

    // The file as last read; read first when it never was, another file was, or this
    // process has written an INI file since.
    const IniSnapshot& Settings(const std::filesystem::path& file);
    // The rule that names the window, from the same read as Settings. Compared without
    // letter case; the most specific name counts first: the app id, then the WM_CLASS
    // instance, then its class; of two rules for one id the file's first counts.
    std::optional<AppProfileRule> Match(const std::filesystem::path& file, const FocusedWindow& window);

private:
    std::filesystem::path m_file;
    bool m_bRead = false;
    std::uint64_t m_writesSeen = 0; // IniFileWrites() as the file was read
    IniSnapshot m_settings{std::string()};
    std::vector<AppProfileRule> m_rules;                  // file order
    std::unordered_map<std::string, std::size_t> m_index; // folded id -> its rule in m_rules
};
