// SPDX-License-Identifier: GPL-2.0-or-later
// AppProfileRules: the settings file's rules kept in memory, indexed by id, with the rest
// of the same read for the profiles they bring, so a focus change costs the same with 2
// rules or 20,000. The file is read again only once it is said to have changed (a save
// of ours, or an edit from outside that a watcher saw). One thread.
#pragma once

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
    // The file was written: the next look-up reads it again.
    void FileChanged() { m_bStale = true; }
    // Reads file now. True when its rules differ from the ones read before (nothing read
    // before counts as none). A text equal to the last read is not indexed again.
    bool Reload(const std::filesystem::path& file);

    // The file as last read; read first when it never was, another file was, or it changed.
    const IniSnapshot& Settings(const std::filesystem::path& file);
    // The rule that names the window, from the same read as Settings. Compared without
    // letter case; the most specific name counts first: the app id, then the WM_CLASS
    // instance, then its class; of two rules for one id the file's first counts.
    std::optional<AppProfileRule> Match(const std::filesystem::path& file, const FocusedWindow& window);

private:
    std::filesystem::path m_file;
    bool m_bRead = false;
    bool m_bStale = false;
    IniSnapshot m_settings{std::string()};
    std::vector<AppProfileRule> m_rules;                  // file order
    std::unordered_map<std::string, std::size_t> m_index; // folded id -> its rule in m_rules
};
