// SPDX-License-Identifier: GPL-2.0-or-later
// AppProfiles: the rules "application → profile" of config.ini's [AppProfiles] section,
// read and written.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "seams/FocusSource.h"

class IniSnapshot;

inline constexpr std::string_view kAppProfilesSection = "AppProfiles";
// The longest id a rule may have, in bytes: far longer than any window's.
inline constexpr std::size_t APP_ID_MAX_LENGTH = 1024;

struct AppProfileRule {
    std::string appId; // as the file spells it
    int profile = 0;   // 1..5

    bool operator==(const AppProfileRule&) const = default;
};

// The rules in file order. A value that is not a profile number 1..5 makes no rule (a
// hand-edited file never switches to a profile that does not exist).
std::vector<AppProfileRule> ReadAppProfiles(const std::filesystem::path& file);
std::vector<AppProfileRule> AppProfilesOf(const IniSnapshot& settings);

// Why an application id cannot be a key of the section (empty, longer than
// APP_ID_MAX_LENGTH, not UTF-8, a line break, '=', or a leading '[', ';' or '#'); nullptr
// when it can. Blanks around it do not count.
const char* InvalidAppId(std::string_view appId);

// Sets or replaces the rule of appId (compared without letter case); every other line of
// the file stays as it was. False, with reason, for an invalid id or profile, or a file
// that cannot be written.
bool WriteAppProfile(const std::filesystem::path& file, std::string_view appId, int profile,
                     std::string* reason = nullptr);
// Removes the rule of appId. False, with reason, when there is none or the file cannot
// be written.
bool RemoveAppProfile(const std::filesystem::path& file, std::string_view appId, std::string* reason = nullptr);
