// SPDX-License-Identifier: GPL-2.0-or-later
// Profiles per application on a private X desktop (Xvfb + openbox, two X clients, the
// X11 focus source, simulated mouse):
//   - a focus change to the other window (a game with a rule, or back to a window
//     without one) to the first report of the profile it brings, as the console sees it;
//   - wake-ups per second of the whole utility while the focus stays where it is.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "ContextSwitches.h"
#include "UtilityRun.h"
#include "XDesktop.h"
#include "XvfbServer.h"
#include "config/IniFile.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int APPLY_REPORTS = 13;

// The desktop, its two windows and the utility watching them, for the whole run.
struct FocusDesktop {
    XvfbServer server{640, 480};
    Openbox openbox{server.Display()};
    XClient client{server.Display()};
    unsigned long game = 0, notes = 0;
    ProductCopy copy;
    std::unique_ptr<UtilityRun> utility;
    std::string error;

    FocusDesktop()
    {
        if (server.Display().empty() || !openbox.Started() || !client.Connected()) {
            error = "no private X desktop (Xvfb and openbox): " + server.Error();
            return;
        }
        game = client.Open("game.exe", "steam_app_42");
        notes = client.Open("notes", "Notes");
        if (!client.Activate(notes)) {
            error = "openbox does not activate windows";
            return;
        }
        const auto config = copy.Path() / "config.ini";
        WriteIniString(config, "Init", "CurConfig", "1");
        WriteIniString(config, "Config3", "FIRE_TIME", "200"); // profile 3 differs from 1 for sure
        WriteIniString(config, "AppProfiles", "game.exe", "3");
        utility = std::make_unique<UtilityRun>(copy, std::vector<std::string>{"--focus-source=x11"},
                                               std::vector<std::string>{"DISPLAY=" + server.Display()});
        error = utility->Error();
        if (error.empty() && !utility->AwaitFeatures(APPLY_REPORTS))
            error = "the start-up's configuration never came";
        utility->Drain(300ms);
    }
};

FocusDesktop& Desktop()
{
    static FocusDesktop desktop;
    return desktop;
}

void BM_FocusChangeToFirstReport(benchmark::State& state)
{
    FocusDesktop& desktop = Desktop();
    if (!desktop.error.empty()) {
        state.SkipWithError(desktop.error.c_str());
        return;
    }
    std::vector<double> ms;
    bool toGame = true;
    for (auto _ : state) {
        const auto asked = Clock::now();
        desktop.client.RequestActivation(toGame ? desktop.game : desktop.notes);
        if (!desktop.utility->AwaitFeatures(1)) {
            state.SkipWithError("the profile never came");
            return;
        }
        const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - asked).count();
        ms.push_back(elapsed);
        state.SetIterationTime(elapsed / 1000.0);
        desktop.utility->AwaitFeatures(APPLY_REPORTS - 1);
        desktop.utility->Drain(50ms);
        toGame = !toGame;
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
    state.counters["target_ms"] = 30;
}
BENCHMARK(BM_FocusChangeToFirstReport)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_FocusStays(benchmark::State& state)
{
    FocusDesktop& desktop = Desktop();
    if (!desktop.error.empty()) {
        state.SkipWithError(desktop.error.c_str());
        return;
    }
    double wakeups = 0;
    for (auto _ : state) {
        const long before = ProcessContextSwitches(desktop.utility->Pid());
        std::this_thread::sleep_for(1s);
        wakeups += ProcessContextSwitches(desktop.utility->Pid()) - before;
    }
    state.counters["process_wakeups_per_s"] = wakeups / static_cast<double>(state.iterations());
    state.counters["target"] = 0;
}
BENCHMARK(BM_FocusStays)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
