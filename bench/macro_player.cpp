// SPDX-License-Identifier: GPL-2.0-or-later
// The macro player against its timing rules, with the real clock and the real worker
// threads, the recording fake standing in for the mouse:
//   - trigger to first report: an input report pushed to the reader until the player's
//     first key-state report reaches the mouse;
//   - schedule error: each event of a 100-event macro against its place in the timetable
//     (start + the delays before it), and the drift of the last event;
//   - idle wake-ups per second of the worker threads (voluntary and forced context
//     switches from /proc), with the mouse present and after it is gone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "config/AppPaths.h"
#include "config/ConfigRules.h"
#include "config/FunctionCodes.h"
#include "device/DeviceHandles.h"
#include "device/MacroPlayer.h"
#include "device/MacroSchedule.h"
#include "device/MacroTrigger.h"
#include "device/WorkerThreads.h"
#include "macros/MacroSlot.h"
#include "RecordingHost.h"
#include "RecordingTransport.h"
#include "seams/Clock.h"
#include "seams/Seams.h"
#include "ui/mainwindow/ProgramState.h"

using namespace std::chrono_literals;
using SteadyTime = std::chrono::steady_clock::time_point;

namespace {

constexpr uint8_t TRIGGER_BUTTON = 241; // K0

// The worker threads are started once and live until the process ends, so everything
// they touch is made once and never destroyed.
class PlayerRig {
public:
    PlayerRig()
    {
        const auto folder = std::filesystem::temp_directory_path() / ("orbax-bench-macro-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        ResetProgramState();
        SetAppFolder(folder);
        SetBuiltInDefaults();
        CurConfig = 1;
        g_Config.K[0] = FUNC_USER_MACRO_FIRST;

        TheSeams().transport = mouse;
        TheSeams().host = host;
        g_FeatureCaps.FeatureReportByteLength = 8;
        g_InputCaps.InputReportByteLength = 8;
        g_hFeatureDevice = mouse->OpenForWrite("fake:feature");
        g_hInputDevice = mouse->OpenForRead("fake:input");
        mouse->OnSend([this](const RecordingTransport::SentReport& report) {
            std::lock_guard lock(m_mutex);
            m_sends.push_back(report.time);
            // Only the last awaited report wakes the bench thread: a wake-up per report
            // would compete with the player for the CPU, which the bare loop never has to.
            if (m_sends.size() == m_awaited)
                m_sent.notify_all();
        });
        StartWorkerThreads();
    }

    // Loads user macro 0, presses its button and waits until the player is done.
    // Returns the push time and every report's arrival time.
    std::pair<SteadyTime, std::vector<SteadyTime>> Play(const MacroSlot& macro, std::size_t reports)
    {
        {
            MacroTableGuard guard = LockMacroTables();
            g_UserMacros[0] = macro;
        }
        std::unique_lock lock(m_mutex);
        m_sends.clear();
        m_awaited = reports;
        const SteadyTime pushed = std::chrono::steady_clock::now();
        mouse->PushInputReport({6, TRIGGER_BUTTON, 1, 0, 0, 0, 0, 0});
        m_sent.wait(lock, [&] { return m_sends.size() >= reports; });
        lock.unlock();
        while (g_bMacroActive.load())
            std::this_thread::sleep_for(1ms);
        lock.lock();
        return {pushed, m_sends};
    }

    RecordingTransport* mouse = new RecordingTransport;
    RecordingHost* host = new RecordingHost;

private:
    std::mutex m_mutex;
    std::condition_variable m_sent;
    std::vector<SteadyTime> m_sends;
    std::size_t m_awaited = 0;
};

PlayerRig& Rig()
{
    static PlayerRig* rig = new PlayerRig;
    return *rig;
}

MacroSlot MacroOf(int events, uint16_t firstDelay, uint16_t delayStep)
{
    MacroSlot slot{};
    slot.nEventCount = static_cast<uint8_t>(events);
    for (int e = 0; e < events; ++e) {
        slot.Events[e] = {static_cast<uint8_t>(4 + e / 2 % 26), static_cast<uint8_t>(e % 2 == 0 ? MACRO_EVENT_DOWN : MACRO_EVENT_UP)};
        slot.SetDelay(e, static_cast<uint16_t>(firstDelay + (e % 3) * delayStep));
    }
    return slot;
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void SetPercentiles(benchmark::State& state, std::vector<double> values, const std::string& unit)
{
    if (values.empty())
        return;
    std::sort(values.begin(), values.end());
    const auto at = [&](double q) { return values[std::min(values.size() - 1, static_cast<std::size_t>(q * values.size()))]; };
    state.counters["median_" + unit] = at(0.5);
    state.counters["p99_" + unit] = at(0.99);
    state.counters["max_" + unit] = values.back();
}

void BM_TriggerToFirstReport(benchmark::State& state)
{
    PlayerRig& rig = Rig();
    const MacroSlot oneKey = MacroOf(1, 0, 0);
    std::vector<double> latencies;
    for (auto _ : state) {
        const auto [pushed, sends] = rig.Play(oneKey, 3);
        const double latency = Ms(sends.front() - pushed);
        latencies.push_back(latency);
        state.SetIterationTime(latency / 1000.0);
    }
    SetPercentiles(state, latencies, "ms");
}
BENCHMARK(BM_TriggerToFirstReport)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_HundredEventScheduleError(benchmark::State& state)
{
    PlayerRig& rig = Rig();
    const MacroSlot macro = MacroOf(100, 15, 5); // delays 15, 20, 25 ms in turn
    std::vector<double> errors;
    double worstDrift = 0;
    for (auto _ : state) {
        const auto [pushed, sends] = rig.Play(macro, 102);
        SteadyTime scheduled = sends.front();
        double late = 0;
        for (int e = 0; e < 100; ++e) {
            late = Ms(sends[e] - scheduled);
            errors.push_back(late);
            scheduled += std::chrono::milliseconds(macro.Delay(e));
        }
        worstDrift = std::max(worstDrift, late);
        state.SetIterationTime(Ms(sends[101] - sends[0]) / 1000.0);
    }
    SetPercentiles(state, errors, "late_ms");
    state.counters["drift_last_event_ms"] = worstDrift;
}
BENCHMARK(BM_HundredEventScheduleError)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The floor: a bare loop of sleep_until on the same 100-event schedule, run on a thread of
// its own while the player plays, so both meet the same stalls of the machine; the
// player's lateness as a ratio of it. It sleeps through MacroSchedule as the player does:
// after a late wake the schedule keeps the next event 15 ms away, so one stall makes two
// late events in both, and only the report path is left between them.
std::vector<double> BareLoopLateness(const MacroSlot& macro)
{
    std::vector<double> late;
    SteadyClock clock;
    MacroSchedule schedule(clock);
    SteadyTime due = clock.Now();
    for (int e = 0; e < 100; ++e) {
        late.push_back(Ms(clock.Now() - due));
        schedule.Wait(std::chrono::milliseconds(macro.Delay(e)));
        due += std::chrono::milliseconds(macro.Delay(e));
    }
    return late;
}

void BM_ScheduleLatenessAgainstBareLoop(benchmark::State& state)
{
    PlayerRig& rig = Rig();
    const MacroSlot macro = MacroOf(100, 15, 5);
    std::vector<double> player, loop;
    for (auto _ : state) {
        auto bare = std::async(std::launch::async, [&] { return BareLoopLateness(macro); });
        const auto [pushed, sends] = rig.Play(macro, 102);
        SteadyTime scheduled = sends.front();
        for (int e = 0; e < 100; ++e) {
            player.push_back(Ms(sends[e] - scheduled));
            scheduled += std::chrono::milliseconds(macro.Delay(e));
        }
        const std::vector<double> floor = bare.get();
        loop.insert(loop.end(), floor.begin(), floor.end());
        state.SetIterationTime(Ms(sends[101] - sends[0]) / 1000.0);
    }
    SetPercentiles(state, player, "player_late_ms");
    SetPercentiles(state, loop, "loop_late_ms");
    state.counters["p99_ratio"] = state.counters["p99_player_late_ms"] / std::max(1e-3, double(state.counters["p99_loop_late_ms"]));
    state.counters["target_ratio"] = 2;
}
BENCHMARK(BM_ScheduleLatenessAgainstBareLoop)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

// Context switches of every thread but the benchmark's own.
long WorkerContextSwitches()
{
    long total = 0;
    const std::string self = std::to_string(::gettid());
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == self)
            continue;
        std::ifstream status(task.path() / "status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                total += std::stol(line.substr(line.find(':') + 1));
        }
    }
    return total;
}

void MeasureIdle(benchmark::State& state)
{
    Rig();
    std::this_thread::sleep_for(200ms); // let the threads settle in their waits
    double wakeups = 0;
    for (auto _ : state) {
        const long before = WorkerContextSwitches();
        std::this_thread::sleep_for(1s);
        wakeups += WorkerContextSwitches() - before;
    }
    state.counters["worker_wakeups_per_s"] = wakeups / static_cast<double>(state.iterations());
}

void BM_IdleWakeups_MousePresent(benchmark::State& state) { MeasureIdle(state); }
BENCHMARK(BM_IdleWakeups_MousePresent)->Iterations(2)->Unit(benchmark::kMillisecond);

// Runs last: the mouse is gone for good, the reader only rechecks now and then.
void BM_IdleWakeups_MouseGone(benchmark::State& state)
{
    Rig().mouse->Unplug();
    MeasureIdle(state);
}
BENCHMARK(BM_IdleWakeups_MouseGone)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
