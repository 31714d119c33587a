// SPDX-License-Identifier: GPL-2.0-or-later
// The settings file watched on disk: our atomic saves, edits in place and a file removed
// and written again are each told, however many times the file is replaced.
#include <gtest/gtest.h>

#include <filesystem>

#include "config/IniFile.h"
#include "TempFolder.h"
#include "TestApplication.h"
#include "ui/appprofiles/qt/SettingsFileWatcher.h"

namespace {

class SettingsFileWatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        TempFolder::Write(file, "[Init]\nCurConfig=1\n");
        watcher = std::make_unique<SettingsFileWatcher>(file, [this] { ++told; }, nullptr);
    }
    // Told at least once more after the change, with the file watched again.
    bool ToldOfAChange(int before)
    {
        return SpinUntil([&] { return told > before && watcher->WatchesFile(); });
    }

    TempFolder folder;
    std::filesystem::path file = folder / "config.ini";
    int told = 0;
    std::unique_ptr<SettingsFileWatcher> watcher;
};

TEST_F(SettingsFileWatcherTest, EverySaveThatReplacesTheFile_IsTold_TheWatchFollowsTheNewFile)
{
    ASSERT_TRUE(watcher->WatchesFile());
    for (int save = 0; save < 3; ++save) {
        const int before = told;
        ASSERT_TRUE(WriteIniString(file, "AppProfiles", "game.exe", std::to_string(1 + save)));
        EXPECT_TRUE(ToldOfAChange(before)) << "save " << save;
    }
    // An editor that writes in place, after the replaces.
    const int before = told;
    TempFolder::Write(file, "[AppProfiles]\ngame.exe=5\n");
    EXPECT_TRUE(ToldOfAChange(before));
}

TEST_F(SettingsFileWatcherTest, AFileRemovedAndWrittenAgain_IsTold_AndWatchedAgain)
{
    int before = told;
    std::filesystem::remove(file);
    EXPECT_TRUE(SpinUntil([&] { return told > before && !watcher->WatchesFile(); }));

    before = told;
    TempFolder::Write(file, "[AppProfiles]\ngame.exe=2\n");
    EXPECT_TRUE(ToldOfAChange(before));
    before = told;
    TempFolder::Write(file, "[AppProfiles]\ngame.exe=3\n");
    EXPECT_TRUE(ToldOfAChange(before)) << "an edit in place of the new file";
}

} // namespace
