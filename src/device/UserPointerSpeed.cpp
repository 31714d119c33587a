// SPDX-License-Identifier: GPL-2.0-or-later
// The user's own pointer speed, kept and put back (see UserPointerSpeed.h).
#include "device/UserPointerSpeed.h"

#include <atomic>
#include <cstdio>

#include "config/DeviceSettings.h"
#include "config/IniFile.h"
#include "seams/SystemMouseSettings.h"

std::string UserPointerSpeedKey(const SystemMouseSettings& settings)
{
    return "UserPointerSpeed" + settings.Name();
}

namespace {

std::atomic<bool> s_kept{false};

} // namespace

void ResetUserPointerSpeedKept() { s_kept = false; }

bool KeepUserPointerSpeed(SystemMouseSettings& settings, const std::filesystem::path& configFile)
{
    if (s_kept)
        return true;
    const std::string key = UserPointerSpeedKey(settings);
    if (!ReadSetting(configFile, key).empty()) {
        s_kept = true;
        return true;
    }
    const std::string own = settings.SavePointerSpeed();
    if (own.empty())
        return false;
    std::string reason;
    if (!WriteIniString(configFile, kSettingsSection, key, own, &reason)) {
        std::fprintf(stderr, "orbax: cannot keep your pointer speed in %s: %s\n", configFile.string().c_str(),
                     reason.c_str());
        return false;
    }
    s_kept = true;
    return true;
}

bool RestoreUserPointerSpeed(SystemMouseSettings& settings, const std::filesystem::path& configFile)
{
    s_kept = false;
    const std::string key = UserPointerSpeedKey(settings);
    const std::string kept = ReadSetting(configFile, key);
    if (kept.empty())
        return true;
    const bool restored = settings.RestorePointerSpeed(kept);
    // A desktop that cannot be reached now (an end at logout) gets it at the next start.
    if (!restored && settings.SavePointerSpeed().empty())
        return false;
    if (!restored)
        std::fprintf(stderr, "orbax: the pointer speed kept in [Settings] %s (%s) could not be put back\n",
                     key.c_str(), kept.c_str());
    // The desktop answers but refuses the text: it never will take it.
    WriteIniString(configFile, kSettingsSection, key, "");
    return restored;
}
