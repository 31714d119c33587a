// SPDX-License-Identifier: GPL-2.0-or-later
// AppProfileEdits: the rules as the "Application profiles" dialog edits them, and the
// application ids it offers to add. Only what the user changed is written back, so a
// rule that `orbax --app-profile` changed meanwhile is left as it is.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "config/AppProfiles.h"

class AppProfileEdits {
public:
    // The rules of the settings file as the dialog opens.
    explicit AppProfileEdits(std::vector<AppProfileRule> rules);

    const std::vector<AppProfileRule>& Rules() const { return m_rules; }

    // The row of appId: a new one with profile 1, or the one that already names it
    // (compared without letter case). -1 for an id that cannot be a rule's.
    int Add(std::string_view appId);
    void SetProfile(std::size_t row, int profile);
    void Remove(std::size_t row);

    // Writes the rules added, changed or removed since opening (removing only what the
    // file still has). False, with the reason, at the first write that fails; what was
    // written before it stays, and a second Save writes the rest.
    bool Save(const std::filesystem::path& settings, std::string* reason) const;

private:
    std::vector<AppProfileRule> m_original;
    std::vector<AppProfileRule> m_rules;
};

// The ids the windows go by (app id, WM_CLASS instance and class), each once whatever
// its letter case, sorted.
std::vector<std::string> AppIdCandidates(const std::vector<FocusedWindow>& windows);
