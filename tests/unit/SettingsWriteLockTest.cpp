// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempFolder.h"
#include "config/AppPaths.h"
#include "config/IniFile.h"
#include "config/SettingsWriteLock.h"

namespace {

class SettingsWriteLockTest : public ::testing::Test {
protected:
    void SetUp() override { SetAppFolder(folder.Path()); }
    void TearDown() override { SetAppFolders(savedSettings, savedData); }

    // Holds the settings folder's lock as another process would (flock locks of two
    // opens exclude each other even inside one process).
    int HoldLock()
    {
        const int fd = ::open(SettingsWriteLockFile(folder.Path()).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        EXPECT_EQ(::flock(fd, LOCK_EX), 0);
        return fd;
    }

    std::filesystem::path savedSettings = g_strAppFolder;
    std::filesystem::path savedData = g_strDataFolder;
    TempFolder folder;
};

// Every process reads the file, adds its key and replaces the file: without a lock
// shared between them, the last to rename wins and the others' keys are gone.
TEST_F(SettingsWriteLockTest, ProcessesEditingOneSettingsFileAtOnceLoseNoKey)
{
    struct Case {
        const char* file;
        const char* section;
    };
    for (const Case& c : {Case{"config.ini", "AppProfiles"}, Case{"Macro_EN.dat", "Macros"}}) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path file = folder / c.file;
        TempFolder::Write(file, std::string("[") + c.section + "]\nkept=1\n");
        constexpr int kProcesses = 6;
        constexpr int kKeysEach = 15;
        std::vector<pid_t> children;
        for (int p = 0; p < kProcesses; ++p) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                bool ok = true;
                for (int k = 0; k < kKeysEach; ++k)
                    ok = WriteIniString(file, c.section, "p" + std::to_string(p) + "k" + std::to_string(k), "1") && ok;
                ::_exit(ok ? 0 : 1);
            }
            children.push_back(child);
        }
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        const auto entries = ReadIniSection(file, c.section);
        EXPECT_EQ(entries.size(), std::size_t{kProcesses * kKeysEach + 1});
        EXPECT_EQ(ReadIniString(file, c.section, "kept", 8), "1");
    }
}

TEST_F(SettingsWriteLockTest, HeldByAnotherWriter_RefusedAfterItsLimitWithTheLockFileNamed)
{
    const int held = HoldLock();
    const SettingsWriteLock lock(folder / "config.ini", std::chrono::milliseconds(30));
    EXPECT_FALSE(lock.Admitted());
    EXPECT_NE(lock.Refusal().find(SettingsWriteLockFile(folder.Path()).string()), std::string::npos);
    ::close(held);
    EXPECT_TRUE(SettingsWriteLock(folder / "config.ini", std::chrono::milliseconds(30)).Admitted());
}

TEST_F(SettingsWriteLockTest, FileOutsideTheSettingsFolder_NeedsNoLock)
{
    const int held = HoldLock();
    TempFolder elsewhere;
    EXPECT_TRUE(SettingsWriteLock(elsewhere / "exported.ini", std::chrono::milliseconds(30)).Admitted());
    // The same folder spelt another way is still the settings folder.
    EXPECT_FALSE(SettingsWriteLock(folder.Path() / "." / "config.ini", std::chrono::milliseconds(30)).Admitted());
    ::close(held);
}

} // namespace
