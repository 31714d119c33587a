// SPDX-License-Identifier: GPL-2.0-or-later
// The [AppProfiles] rules and their matching (see AppProfiles.h).
#include "config/AppProfiles.h"

#include "config/ConfigStore.h"
#include "config/IniDocument.h"
#include "config/IniFile.h"
#include "config/IniSnapshot.h"
#include "config/ProfileConfig.h"
#include "config/TextEncoding.h"

namespace {

static_assert(APP_ID_MAX_LENGTH == 1024, "the reason InvalidAppId gives names the limit");

bool IsProfileNumber(int n) { return n >= 1 && n <= PROFILE_COUNT; }

// Only the digits of a profile number: "3x" or " 3 4" is a typo, not profile 3.
int ProfileValue(std::string_view text)
{
    text = TrimIniBlanks(text);
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return 0;
    return ParseIniNumber(text);
}

} // namespace

std::vector<AppProfileRule> ReadAppProfiles(const std::filesystem::path& file)
{
    return AppProfilesOf(IniSnapshot::FromFile(file));
}

std::vector<AppProfileRule> AppProfilesOf(const IniSnapshot& settings)
{
    std::vector<AppProfileRule> rules;
    for (auto& [key, value] : settings.Entries(kAppProfilesSection)) {
        const int profile = ProfileValue(value);
        if (IsProfileNumber(profile))
            rules.push_back({std::move(key), profile});
    }
    return rules;
}

const char* InvalidAppId(std::string_view appId)
{
    const std::string_view id = TrimIniBlanks(appId);
    if (id.empty())
        return "the application id is empty";
    if (id.size() > APP_ID_MAX_LENGTH)
        return "the application id is too long (at most 1024 bytes)";
    // Window ids reach the rules as UTF-8: an id in another encoding would never match,
    // and a changed copy of it (U+FFFD for its bytes) would match the wrong windows.
    if (!IsValidUtf8(id))
        return "the application id is not valid UTF-8 text";
    if (InvalidIniEntry(kAppProfilesSection, id, {}) != nullptr)
        return "the application id may not hold '=' or a line break, nor start with '[', ';' or '#'";
    return nullptr;
}

bool WriteAppProfile(const std::filesystem::path& file, std::string_view appId, int profile, std::string* reason)
{
    const char* invalid = InvalidAppId(appId);
    if (invalid == nullptr && !IsProfileNumber(profile))
        invalid = "the profile must be 1 to 5";
    if (invalid != nullptr) {
        if (reason)
            *reason = invalid;
        return false;
    }
    return WriteIniString(file, kAppProfilesSection, TrimIniBlanks(appId), std::to_string(profile), reason);
}

bool RemoveAppProfile(const std::filesystem::path& file, std::string_view appId, std::string* reason)
{
    const std::string_view id = TrimIniBlanks(appId);
    bool found = false;
    for (const auto& [key, value] : ReadIniSection(file, kAppProfilesSection))
        found = found || SameIniName(key, id);
    if (!found) {
        if (reason)
            *reason = "no rule for '" + std::string(id) + "'";
        return false;
    }
    return RemoveIniKey(file, kAppProfilesSection, id, reason);
}
