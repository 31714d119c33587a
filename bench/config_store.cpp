// SPDX-License-Identifier: GPL-2.0-or-later
// Cost of loading and saving one profile of a settings file that holds five profiles,
// the applied copy and the factory presets: a baseline for later comparisons.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "config/ConfigRules.h"
#include "config/ConfigStore.h"
#include "config/ProfileConfig.h"
#include "ui/mainwindow/ProgramState.h"

namespace {

namespace fs = std::filesystem;

class SettingsFile {
public:
    SettingsFile()
    {
        m_folder = fs::temp_directory_path() / ("orbax-bench-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        m_file = m_folder / "config.ini";
        std::ofstream(m_file, std::ios::binary) << "; ORBAX settings\r\n[Init]\r\nCurConfig=1\r\nVER_SEL=1\r\n";
        ResetProgramState();
        SetBuiltInDefaults();
        for (int number = 1; number <= PROFILE_APPLIED; ++number)
            SaveProfile(m_file, number);
        // Presets are shipped data; written here the same way under their own names.
        std::ofstream out(m_file, std::ios::binary | std::ios::app);
        for (const char* preset : {"CfgReset2", "CfgReset3", "CfgReset4", "CfgReset5", "CfgReset_EN5"})
            out << "\r\n[" << preset << "]\r\nK0=1\r\nK1=2\r\nK2=3\r\nK3=5\r\nK4=4\r\nK5=6\r\n"
                << "DPI_LEVEL=0\r\nWHEEL_STATUS=0\r\nMACRO_MODE2=0\r\nDPI_SET0=3\r\nDPI_SET_EN0=1\r\n"
                << "DPI_SET1=6\r\nDPI_SET_EN1=1\r\nDPI_SET2=8\r\nDPI_SET_EN2=1\r\nDPI_SET3=10\r\n"
                << "DPI_SET_EN3=1\r\nLED_STATUS=0\r\nDPI_SPEED=4\r\nWHEEL_SPEED=2\r\nUSB_SPEED=2\r\n"
                << "FIRE_TIME=50\r\n";
    }
    ~SettingsFile()
    {
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }
    const fs::path& Path() const { return m_file; }

private:
    fs::path m_folder;
    fs::path m_file;
};

void BM_LoadProfile(benchmark::State& state)
{
    SettingsFile settings;
    for (auto _ : state)
        LoadProfile(settings.Path(), 3, false);
}
BENCHMARK(BM_LoadProfile)->Unit(benchmark::kMicrosecond);

// Every save changes a value, so each one really replaces the file (flushed to disk).
void BM_SaveProfile(benchmark::State& state)
{
    SettingsFile settings;
    int32_t fireTime = 0;
    for (auto _ : state) {
        g_Config.FIRE_TIME = fireTime = (fireTime + 1) % 300;
        SaveProfile(settings.Path(), 3);
    }
}
BENCHMARK(BM_SaveProfile)->Unit(benchmark::kMicrosecond);

// Saving what the file already holds skips the write.
void BM_SaveProfileUnchanged(benchmark::State& state)
{
    SettingsFile settings;
    SaveProfile(settings.Path(), 3);
    for (auto _ : state)
        SaveProfile(settings.Path(), 3);
}
BENCHMARK(BM_SaveProfileUnchanged)->Unit(benchmark::kMicrosecond);

void BM_LoadAndSaveProfile(benchmark::State& state)
{
    SettingsFile settings;
    int32_t dpiLevel = 0;
    for (auto _ : state) {
        LoadProfile(settings.Path(), 2, false);
        g_Config.DPI_LEVEL = dpiLevel = (dpiLevel + 1) % DPI_LEVEL_COUNT;
        SaveProfile(settings.Path(), 2);
    }
}
BENCHMARK(BM_LoadAndSaveProfile)->Unit(benchmark::kMicrosecond);

} // namespace
