// SPDX-License-Identifier: GPL-2.0-or-later
// Which udev rule the access messages name: the one beside an installation, else the
// build's install prefix's, never a path of the source tree.
#include <gtest/gtest.h>

#include "config/AppPaths.h"
#include "config/UdevRule.h"

TEST(UdevRule, BesideTheDataOfAnInstallation_OnlyForShareOrbax)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/share/orbax", "/usr/lib/udev/rules.d/60-orbax-mouse.rules"},
        {"/usr/share/orbax/", "/usr/lib/udev/rules.d/60-orbax-mouse.rules"},
        {"/opt/o/bin/../share/orbax", "/opt/o/lib/udev/rules.d/60-orbax-mouse.rules"},
        {"/home/me/orbax/build", ""},
        {"/usr/share/other", ""},
        {"", ""},
    };
    for (const auto& [data, rule] : cases)
        EXPECT_EQ(UdevRuleBesideData(data).string(), rule) << data;
}

TEST(UdevRule, ARunFromTheBuildFolderNamesTheInstallPrefixRule)
{
    SetAppFolders("/home/me/.config/orbax", "/usr/share/orbax");
    EXPECT_EQ(InstalledUdevRulePath(), "/usr/lib/udev/rules.d/60-orbax-mouse.rules");

    SetAppFolder("/home/me/src/orbax/build");
    const std::string rule = InstalledUdevRulePath();
    EXPECT_TRUE(rule.ends_with("/lib/udev/rules.d/60-orbax-mouse.rules")) << rule;
    EXPECT_EQ(rule.find("/home/me/src"), std::string::npos) << rule;
    SetAppFolder({});
}
