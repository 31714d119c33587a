// SPDX-License-Identifier: GPL-2.0-or-later
// Where a start keeps its files: one folder for a build or --app-folder, the user's
// config folder for an installed copy, seeded once and never overwritten.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include "TempFolder.h"
#include "config/AppPaths.h"

namespace fs = std::filesystem;

TEST(AppFolders, BuildFolderOptionOrInstalledLayout)
{
    TempFolder root;
    const fs::path build = root.Path() / "build", bin = root.Path() / "usr" / "bin";
    fs::create_directories(build / "skins");
    fs::create_directories(bin);
    fs::create_directories(root.Path() / "usr" / "share" / "orbax" / "skins");
    const fs::path data = root.Path() / "usr" / "share" / "orbax";

    const struct {
        const char* name;
        fs::path exe, option;
        const char *xdg, *home;
        std::optional<AppFolders> expected;
    } cases[] = {
        {"--app-folder wins", bin, "/opt/o", "/x", "/h", AppFolders{"/opt/o", "/opt/o", false}},
        {"skin beside the program", build, {}, "/x", "/h", AppFolders{build, build, false}},
        {"installed, XDG_CONFIG_HOME", bin, {}, "/x", "/h", AppFolders{"/x/orbax", data, true}},
        {"installed, no XDG_CONFIG_HOME", bin, {}, nullptr, "/h", AppFolders{"/h/.config/orbax", data, true}},
        {"installed, relative XDG_CONFIG_HOME ignored", bin, {}, "rel", "/h", AppFolders{"/h/.config/orbax", data, true}},
        {"installed, no home at all", bin, {}, "", nullptr, std::nullopt},
        {"no data anywhere", root.Path(), {}, "/x", "/h", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = ChooseAppFolders(c.exe, c.option, c.xdg, c.home);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_EQ(got->settings, c.expected->settings);
            EXPECT_EQ(got->data, c.expected->data);
            EXPECT_EQ(got->installed, c.expected->installed);
        }
    }
}

TEST(AppFolders, SeedingCopiesMissingUserFilesOnly)
{
    TempFolder data, config;
    TempFolder::Write(data / "config.ini", "[Init]\nCurConfig=1\n");
    TempFolder::Write(data / "Macro_EN.dat", "shipped");
    TempFolder::Write(data / "constMacro.dat", "constant");
    const AppFolders folders{config.Path() / "orbax", data.Path(), true};
    fs::create_directories(folders.settings);
    TempFolder::Write(folders.settings / "Macro_EN.dat", "the user's own");

    ASSERT_TRUE(SeedUserSettings(folders));

    EXPECT_EQ(TempFolder::Read(folders.settings / "config.ini"), "[Init]\nCurConfig=1\n");
    EXPECT_EQ(TempFolder::Read(folders.settings / "Macro_EN.dat"), "the user's own");
    EXPECT_FALSE(fs::exists(folders.settings / "Macro_CN.dat")) << "nothing shipped, nothing made up";
    EXPECT_FALSE(fs::exists(folders.settings / "constMacro.dat")) << "product data stays shared";

    TempFolder::Write(folders.settings / "config.ini", "changed");
    ASSERT_TRUE(SeedUserSettings(folders));
    EXPECT_EQ(TempFolder::Read(folders.settings / "config.ini"), "changed");

    // A file where the folder should be: no settings folder can be made.
    TempFolder::Write(config / "blocked", "");
    EXPECT_FALSE(SeedUserSettings({config.Path() / "blocked", data.Path(), true}));
}

// A full disk at the first start (here: a file size limit, which binds root too): each
// file is seeded whole or not at all, the failure is said, and a later start with room
// seeds what is still missing.
TEST(AppFolders, SeedingThatFailsLeavesNoPartFileAndALaterStartCompletesIt)
{
    TempFolder data, config;
    const std::string small = "[Init]\nCurConfig=1\n";
    const std::string big(16236, 'm');
    TempFolder::Write(data / "config.ini", small);
    TempFolder::Write(data / "Macro_CN.dat", big);
    TempFolder::Write(data / "Macro_EN.dat", big);
    const AppFolders folders{config.Path() / "orbax", data.Path(), true};

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    limit.rlim_cur = 12288;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    std::string failed;
    const bool made = SeedUserSettings(folders, &failed);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_TRUE(made);
    EXPECT_EQ(TempFolder::Read(folders.settings / "config.ini"), small);
    EXPECT_FALSE(fs::exists(folders.settings / "Macro_CN.dat"));
    EXPECT_FALSE(fs::exists(folders.settings / "Macro_EN.dat"));
    EXPECT_NE(failed.find("Macro_CN.dat"), std::string::npos) << failed;
    EXPECT_NE(failed.find("Macro_EN.dat"), std::string::npos) << failed;
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folders.settings))
        ++entries;
    EXPECT_EQ(entries, 1) << "no temporaries left";

    ASSERT_TRUE(SeedUserSettings(folders, &failed));
    EXPECT_TRUE(failed.empty()) << failed;
    EXPECT_EQ(TempFolder::Read(folders.settings / "Macro_CN.dat"), big);
    EXPECT_EQ(TempFolder::Read(folders.settings / "Macro_EN.dat"), big);
}
