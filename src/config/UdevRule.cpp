// SPDX-License-Identifier: GPL-2.0-or-later
// The installed udev rule's path (see UdevRule.h).
#include "config/UdevRule.h"

#include "config/AppPaths.h"

#ifndef ORBAX_INSTALL_PREFIX
// Works out where the udev rule file lies from the data folder's path alone, without looking at
// the disk, and falls back to this prefix, which a build may define beforehand.
#define ORBAX_INSTALL_PREFIX "/usr/local"
#endif

namespace {

std::filesystem::path RuleUnder(const std::filesystem::path& prefix)
{
    return prefix / "lib" / "udev" / "rules.d" / UDEV_RULE_FILE;
}

} // namespace

std::filesystem::path UdevRuleBesideData(const std::filesystem::path& dataFolder)
{
    const std::filesystem::path data = dataFolder.lexically_normal();
    // A trailing separator leaves an empty last element.
    const std::filesystem::path folder = data.has_filename() ? data : data.parent_path();
    // Only a path ending in share/orbax names a prefix: /opt/x/share/orbax gives /opt/x, and the
    // rule under /opt/x/lib/udev/rules.d.
    if (folder.filename() != "orbax" || folder.parent_path().filename() != "share")
        return {};
    return RuleUnder(folder.parent_path().parent_path());
}

std::string InstalledUdevRulePath()
{
    const std::filesystem::path beside = UdevRuleBesideData(g_strDataFolder);
    return (beside.empty() ? RuleUnder(ORBAX_INSTALL_PREFIX) : beside).string();
}
