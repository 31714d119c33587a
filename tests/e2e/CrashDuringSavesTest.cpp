// SPDX-License-Identifier: GPL-2.0-or-later
// A crash in the middle of saves: the mouse's DPI switch makes the utility save its
// level again and again while the process is killed. Nothing of the saves may be left
// lying about, and config.ini stays whole.
#include <gtest/gtest.h>

#include <unistd.h>

#include <random>
#include <string>
#include <thread>

#include "DeadProcess.h"
#include "OrbaxRun.h"
#include "TempFolder.h"
#include "config/IniFile.h"

using namespace std::chrono_literals;

namespace {

constexpr auto START_TIMEOUT = 10s;
constexpr std::size_t APPLY_REPORTS = 13;
constexpr int DPI_SWITCH_BUTTON = 246; // K5

QStringList Simulated(const OrbaxInstall& install)
{
    return {QString::fromStdString("--simulate-mouse=" + install.SocketPath().string())};
}

std::vector<std::string> Temporaries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find(".tmp") != std::string::npos)
            names.push_back(entry.path().filename().string());
    return names;
}


} // namespace

TEST(CrashDuringSaves, KillsLeaveNoTemporaryBehindAndTheSettingsWhole)
{
    OrbaxInstall install;
    const auto config = install.ConfigFile();
    ASSERT_TRUE(WriteIniString(config, "Init", "CurConfig", "1"));
    ASSERT_TRUE(WriteIniString(config, "Config1", "K5", "6")); // the DPI switch
    // What an earlier crash left: swept at the next start.
    const std::string dead = std::to_string(DeadProcessId());
    TempFolder::Write(install.Folder() / ("config.ini.tmp" + dead + "-3"), "[Init]\nCurConf");
    TempFolder::Write(install.Folder() / ("Macro_EN.dat.tmp" + dead + "-0"), "[Macros]\n");

    std::mt19937 random(7);
    for (int run = 0; run < 5; ++run) {
        OrbaxProcess orbax(install, Simulated(install));
        SimConsole console(install.SocketPath());
        ASSERT_TRUE(console.Connect(START_TIMEOUT)) << run;
        ASSERT_TRUE(console.WaitFor([&](const auto&) { return console.FeatureReports().size() >= APPLY_REPORTS; },
                                    START_TIMEOUT))
            << run;
        for (int press = 0; press < 40; ++press)
            console.Send("press " + std::to_string(DPI_SWITCH_BUTTON) + " " + std::to_string(press % 4));
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 40));
        orbax.Kill();
    }

    // The next start finds whatever the last kill left and clears it away.
    OrbaxProcess orbax(install, Simulated(install));
    SimConsole console(install.SocketPath());
    ASSERT_TRUE(console.Connect(START_TIMEOUT));
    ASSERT_TRUE(console.WaitFor([&](const auto&) { return console.FeatureReports().size() >= APPLY_REPORTS; },
                                START_TIMEOUT));
    orbax.Terminate();
    ASSERT_TRUE(orbax.WaitForExit(START_TIMEOUT));

    EXPECT_EQ(Temporaries(install.Folder()), std::vector<std::string>{});
    EXPECT_EQ(ReadIniString(config, "Init", "CurConfig", 16), "1");
    EXPECT_EQ(ReadIniString(config, "Config1", "K5", 16), "6");
    const std::string level = ReadIniString(config, "Config1", "DPI_LEVEL", 16);
    EXPECT_TRUE(level == "0" || level == "1" || level == "2" || level == "3") << level;
    EXPECT_EQ(ReadIniString(config, "Config6", "K5", 16), "6") << "the applied copy is whole";
}
