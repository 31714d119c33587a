// SPDX-License-Identifier: GPL-2.0-or-later
// The utility waiting for its mouse (`--wait-for-mouse`, offscreen, simulated mouse):
//   - wake-ups per second of the whole process while the mouse is away (context switches
//     of all its threads from /proc), first before the mouse ever came, then after an
//     unplug;
//   - the mouse plugged in to the 13th configuration report, as the console sees them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "ContextSwitches.h"
#include "UtilityRun.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int APPLY_REPORTS = 13;

// One utility for the whole run, waiting for the simulated mouse.
UtilityRun& Utility()
{
    static ProductCopy copy;
    static UtilityRun utility(copy, {"--sim-absent", "--wait-for-mouse"}, {});
    return utility;
}

void MeasureWaiting(benchmark::State& state)
{
    UtilityRun& utility = Utility();
    if (!utility.Error().empty()) {
        state.SkipWithError(utility.Error().c_str());
        return;
    }
    double wakeups = 0;
    for (auto _ : state) {
        const long before = ProcessContextSwitches(utility.Pid());
        std::this_thread::sleep_for(1s);
        wakeups += ProcessContextSwitches(utility.Pid()) - before;
    }
    state.counters["process_wakeups_per_s"] = wakeups / static_cast<double>(state.iterations());
    state.counters["target"] = 0;
}

void BM_WaitingWithoutMouse(benchmark::State& state) { MeasureWaiting(state); }
BENCHMARK(BM_WaitingWithoutMouse)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_ArrivalToThirteenthReport(benchmark::State& state)
{
    UtilityRun& utility = Utility();
    if (!utility.Error().empty()) {
        state.SkipWithError(utility.Error().c_str());
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        const auto plugged = Clock::now();
        utility.Send("plug");
        if (!utility.AwaitFeatures(APPLY_REPORTS)) {
            state.SkipWithError("the configuration never came");
            return;
        }
        const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - plugged).count();
        ms.push_back(elapsed);
        state.SetIterationTime(elapsed / 1000.0);
        utility.Send("unplug");
        utility.Drain(100ms);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
    state.counters["target_ms"] = 50;
}
BENCHMARK(BM_ArrivalToThirteenthReport)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// Runs last: after twenty unplugs the utility waits again.
void BM_WaitingAfterUnplug(benchmark::State& state) { MeasureWaiting(state); }
BENCHMARK(BM_WaitingAfterUnplug)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
