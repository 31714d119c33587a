// SPDX-License-Identifier: GPL-2.0-or-later
// What a crash or the end of the program leaves of a settings write: temporaries of
// dead runs are swept away, a write in progress is waited for, a later one refused.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include "DeadProcess.h"
#include "SeamsFixture.h"
#include "TempFolder.h"
#include "config/AtomicFile.h"
#include "config/IniFile.h"
#include "config/ProfileConfig.h"
#include "config/SaveReports.h"
#include "config/WriteGate.h"

using namespace std::chrono_literals;

namespace {


std::set<std::string> Names(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class AtomicFileTest : public SeamsFixture {
protected:
    TempFolder folder;
    std::filesystem::path file = folder / "config.ini";
};

TEST_F(AtomicFileTest, RemoveStaleTemporaries_RemovesOnlyThoseOfDeadRunsOfThisFile)
{
    const std::string dead = std::to_string(DeadProcessId());
    const std::string self = std::to_string(::getpid());
    const std::string live = "1"; // init never ends
    TempFolder::Write(file, "[Init]\n");
    const std::set<std::string> kept = {
        "config.ini",
        "config.ini.tmp" + self + "-4",      // this run's own write in progress
        "config.ini.tmp" + live + "-0",      // another run still going
        "config.ini.tmpx-1",                 // not a name we make
        "config.ini.tmp" + dead + "-",       // nor this
        "config.ini.tmp" + dead + "-2.bak",  // nor this
        "Macro_EN.dat.tmp" + dead + "-0",    // another file's: swept with that file
        "config.ini.tmp" + dead + "-9",      // a folder (below), not a file of ours
    };
    const std::string folderName = "config.ini.tmp" + dead + "-9";
    for (const std::string& name : kept)
        if (name != folderName)
            TempFolder::Write(folder / name, "x");
    std::filesystem::create_directory(folder / folderName);
    for (const std::string& stale : {"config.ini.tmp" + dead + "-0", "config.ini.tmp" + dead + "-17"})
        TempFolder::Write(folder / stale, "half a file");

    RemoveStaleTemporaries(file);

    EXPECT_EQ(Names(folder.Path()), kept);
}

TEST_F(AtomicFileTest, Write_LeavesOnlyTheFileWithItsOldPermissions)
{
    TempFolder::Write(file, "[Init]\nCurConfig=1\n");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(WriteIniString(file, "Init", "CurConfig", "2"));
    EXPECT_EQ(TempFolder::Read(file), "[Init]\nCurConfig=2\n");
    EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"config.ini"});
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(AtomicFileTest, FinishFileWrites_WaitsForAWriteInProgressAndRefusesLaterOnes)
{
    std::atomic<bool> writeDone{false};
    std::atomic<bool> started{false};
    std::thread writer([&] {
        const FileWriteTicket ticket;
        started = true;
        std::this_thread::sleep_for(100ms);
        writeDone = true;
    });
    while (!started)
        std::this_thread::yield();

    EXPECT_TRUE(FinishFileWrites(5s));
    EXPECT_TRUE(writeDone) << "the end came before the write was done";
    writer.join();

    std::string reason;
    EXPECT_FALSE(WriteIniString(file, "Init", "CurConfig", "3", &reason));
    EXPECT_EQ(reason, "the program is ending");
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(AtomicFileTest, FinishFileWrites_GivesUpAfterItsLimit)
{
    auto ticket = std::make_unique<FileWriteTicket>();
    ASSERT_TRUE(ticket->Admitted());
    EXPECT_FALSE(FinishFileWrites(20ms));
    ticket.reset();
    EXPECT_TRUE(FinishFileWrites(0ms));
}

} // namespace

// What the user made of the file is kept: a link is followed and stays a link, a link to
// nothing is an error and stays, a file without write permission is not replaced (even
// for root, who could), and each refusal says why.
TEST_F(AtomicFileTest, Replace_FollowsLinksAndRespectsAReadOnlyFile)
{
    namespace fs = std::filesystem;
    const fs::path target = folder / "real.ini";
    TempFolder::Write(target, "old");
    fs::create_symlink(target, file);
    std::string reason;
    ASSERT_TRUE(ReplaceFileAtomically(file, "new", &reason)) << reason;
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(TempFolder::Read(target), "new");

    fs::remove(target);
    EXPECT_FALSE(ReplaceFileAtomically(file, "newer", &reason));
    EXPECT_NE(reason.find("link to nothing"), std::string::npos) << reason;
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_FALSE(fs::exists(target));

    fs::remove(file);
    TempFolder::Write(file, "kept");
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    EXPECT_FALSE(ReplaceFileAtomically(file, "replaced", &reason));
    EXPECT_NE(reason.find("read-only"), std::string::npos) << reason;
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(TempFolder::Read(file), "kept");
    EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"config.ini"}));
}

TEST_F(AtomicFileTest, Create_WritesANewFileWholeAndNeverReplacesOne)
{
    std::string reason;
    ASSERT_TRUE(CreateFileAtomically(file, "first", &reason)) << reason;
    EXPECT_EQ(TempFolder::Read(file), "first");
    EXPECT_FALSE(CreateFileAtomically(file, "second", &reason));
    EXPECT_EQ(TempFolder::Read(file), "first");
    EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"config.ini"}));
}

// A save that fails is said once per file, in the window's language, and again only
// after the file has saved in between.
TEST_F(AtomicFileTest, FailedSave_IsToldOncePerFileInTheWindowsLanguage)
{
    VER_SEL = 1;
    TempFolder::Write(file, "[Init]\nCurConfig=1\n");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    EXPECT_FALSE(WriteIniString(file, "Init", "CurConfig", "2"));
    EXPECT_FALSE(WriteIniString(file, "Init", "CurConfig", "3"));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, FailedSaveText(true, std::filesystem::canonical(file).string() + " is read-only"));

    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(WriteIniString(file, "Init", "CurConfig", "4"));
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    VER_SEL = 0;
    EXPECT_FALSE(WriteIniString(file, "Init", "CurConfig", "5"));
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_NE(host.messages[1].text.find("设置无法保存"), std::string::npos);
}
