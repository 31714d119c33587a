// SPDX-License-Identifier: GPL-2.0-or-later
// AppProfiles: the rules "application → profile" of config.ini's [AppProfiles] section,
// and which rule a focused window matches.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "seams/FocusSource.h"

inline constexpr std::string_view kAppProfilesSection = "AppProfiles";

struct AppProfileRule {
    std::string appId; // as the file spells it
    int profile = 0;   // 1..5
};

// The rules in file order. A value that is not a profile number 1..5 makes no rule (a
// hand-edited file never switches to a profile that does not exist).
std::vector<AppProfileRule> ReadAppProfiles(const std::filesystem::path& file);

// Why an application id cannot be a key of the section (empty, not UTF-8, a line break,
// '=', or a leading '[', ';' or '#'); nullptr when it can. Blanks around it do not count.
const char* InvalidAppId(std::string_view appId);

// Sets or replaces the rule of appId (compared without letter case); every other line of
// the file stays as it was. False, with reason, for an invalid id or profile, or a file
// that cannot be written.
bool WriteAppProfile(const std::filesystem::path& file, std::string_view appId, int profile,
                     std::string* reason = nullptr);
// Removes the rule of appId. False, with reason, when there is none or the file cannot
// be written.
bool RemoveAppProfile(const std::filesystem::path& file, std::string_view appId, std::string* reason = nullptr);

// The first rule that names the window, or null. Compared without letter case; the most
// specific name counts first: the app id, then the WM_CLASS instance, then its class.
const AppProfileRule* MatchAppProfile(const std::vector<AppProfileRule>& rules, const FocusedWindow& window);
