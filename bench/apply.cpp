// SPDX-License-Identifier: GPL-2.0-or-later
// Cost of one ApplyConfiguration: three settings-file writes, 13 feature reports to the
// recording fake, the system settings. Allocations are counted by a replaced global
// operator new (the fake itself allocates one byte vector per recorded report).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include <unistd.h>

#include "config/AppPaths.h"
#include "config/ConfigRules.h"
#include "device/ApplyConfiguration.h"
#include "device/DeviceHandles.h"
#include "device/FeatureReports.h"
#include "FakeMouseSettings.h"
#include "RecordingHost.h"
#include "RecordingTransport.h"
#include "seams/Seams.h"
#include "ui/mainwindow/ProgramState.h"

namespace {
std::atomic<long long> allocations{0};
}

void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

class ApplyWorld {
public:
    ApplyWorld()
        : m_folder(std::filesystem::temp_directory_path() / ("orbax-bench-apply-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(m_folder);
        ResetProgramState();
        SetAppFolder(m_folder);
        SetBuiltInDefaults();
        CurConfig = 1;
        TheSeams().transport = &mouse;
        TheSeams().mouseSettings = &settings;
        TheSeams().host = &host;
        mouse.ConnectFeatureCollection(8);
    }
    ~ApplyWorld()
    {
        ResetProgramState();
        std::filesystem::remove_all(m_folder);
    }

    RecordingTransport mouse;
    FakeMouseSettings settings;
    RecordingHost host;

private:
    std::filesystem::path m_folder;
};

void BM_ApplyConfiguration(benchmark::State& state)
{
    ApplyWorld world;
    ApplyConfiguration(); // the file exists from here on, as after the first start
    long long allocated = 0;
    for (auto _ : state) {
        world.mouse.ClearReports();
        world.settings.sets.clear();
        const long long before = allocations.load(std::memory_order_relaxed);
        ApplyConfiguration();
        allocated += allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocs/apply"] = benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
    state.counters["reports/apply"] = static_cast<double>(world.mouse.ReportCount());
}
BENCHMARK(BM_ApplyConfiguration)->Unit(benchmark::kMicrosecond);

// One report through the shared buffer and its lock, for comparison with the apply.
void BM_SendKeyState(benchmark::State& state)
{
    ApplyWorld world;
    const uint8_t keys[6] = {0x04, 0x05, 0, 0, 0, 0};
    long long allocated = 0;
    for (auto _ : state) {
        world.mouse.ClearReports();
        const long long before = allocations.load(std::memory_order_relaxed);
        SendKeyState(keys);
        allocated += allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocs/report"] = benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SendKeyState);

} // namespace
