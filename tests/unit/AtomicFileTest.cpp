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
#include "TempFolder.h"
#include "config/AtomicFile.h"
#include "config/IniFile.h"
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

class AtomicFileTest : public ::testing::Test {
protected:
    void TearDown() override { ResetFileWrites(); }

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
