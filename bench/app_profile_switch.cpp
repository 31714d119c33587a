// SPDX-License-Identifier: GPL-2.0-or-later
// Profiles per application on a private X desktop (Xvfb + openbox, two X clients, the
// X11 focus source, simulated mouse):
//   - a focus change to the other window (a game with a rule, or back to a window
//     without one) to the first report of the profile it brings, as the console sees it;
//   - wake-ups per second of the whole utility while the focus stays where it is;
//   - the reports written to the mouse for 1,000 alternations between the two windows;
// and on a headless sway through the window list wlroots compositors publish (two foot
// windows by app id, the wlr focus source): a focus change to the window with a rule, asked
// on sway's IPC socket, to the first report of the rule's profile.
#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "ContextSwitches.h"
#include "HeadlessSway.h"
#include "UtilityRun.h"
#include "XDesktop.h"
#include "XvfbServer.h"
#include "config/IniFile.h"
#include "platform/focus/SwayIpcMessages.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int APPLY_REPORTS = 13;
// A switch between profiles 1 and 3 sends what differs: the fire time alone.
constexpr int SWITCH_REPORTS = 1;

// The user's own profile 1 applied, and id's rule bringing profile 3, which differs from 1
// for sure.
void GiveProfile3ARule(const std::filesystem::path& config, const std::string& id)
{
    WriteIniString(config, "Init", "CurConfig", "1");
    WriteIniString(config, "Config3", "FIRE_TIME", "200");
    WriteIniString(config, "AppProfiles", id, "3");
}

// Focus change to first report, in milliseconds, against the target.
void ReportSwitchTimes(benchmark::State& state, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
    state.counters["target_ms"] = 30;
}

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
        GiveProfile3ARule(copy.Path() / "config.ini", "game.exe");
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
        desktop.utility->AwaitFeatures(SWITCH_REPORTS - 1);
        desktop.utility->Drain(50ms);
        toGame = !toGame;
    }
    ReportSwitchTimes(state, ms);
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

// 1,000 activations asked alternately of the game and the other window, one each 2 ms,
// ending on the game; then, once openbox has carried them all out, what reached the
// mouse (after BM_FocusStays: openbox works through the requests for a while). Each settled switch costs
// SWITCH_REPORTS writes; without settling every alternation would.
void BM_WritesPer1000Alternations(benchmark::State& state)
{
    FocusDesktop& desktop = Desktop();
    if (!desktop.error.empty()) {
        state.SkipWithError(desktop.error.c_str());
        return;
    }
    double writes = 0, seconds = 0;
    for (auto _ : state) {
        desktop.client.Activate(desktop.notes);
        desktop.utility->Drain(300ms);
        const auto started = Clock::now();
        for (int i = 1; i <= 1000; ++i) {
            desktop.client.RequestActivation(i % 2 == 1 ? desktop.notes : desktop.game);
            std::this_thread::sleep_until(started + i * 2ms);
        }
        seconds += std::chrono::duration<double>(Clock::now() - started).count();
        for (const auto until = Clock::now() + 10s; desktop.client.ActiveWindow() != desktop.game && Clock::now() < until;)
            std::this_thread::sleep_for(10ms);
        writes += desktop.utility->CountFeatures(1s);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["writes_per_1000"] = writes / runs;
    state.counters["switches_per_1000"] = writes / runs / SWITCH_REPORTS;
    state.counters["alternations_s"] = seconds / runs;
    state.counters["unsettled_writes"] = 1000 * SWITCH_REPORTS;
}
BENCHMARK(BM_WritesPer1000Alternations)->Iterations(3)->Unit(benchmark::kMillisecond);

// Sway's IPC socket, held open so a focus change costs one message, not a swaymsg start.
class SwayCommands {
public:
    explicit SwayCommands(const std::string& path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_fd >= 0 && ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~SwayCommands()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    SwayCommands(const SwayCommands&) = delete;
    SwayCommands& operator=(const SwayCommands&) = delete;

    bool Connected() const { return m_fd >= 0; }

    void Send(const std::string& command)
    {
        const std::string message = SwayIpc::Encode(RUN_COMMAND, command);
        (void)!::write(m_fd, message.data(), message.size());
    }

    // Sway's answer to the command sent last; false when it failed or never came.
    bool Succeeded()
    {
        const auto until = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < until) {
            if (const auto reply = m_reader.Next()) {
                // One {"success": ...} for each command of the message.
                const QJsonArray results = QJsonDocument::fromJson(QByteArray::fromStdString(reply->payload)).array();
                return !results.isEmpty() && std::all_of(results.begin(), results.end(), [](const QJsonValue& result) {
                    return result.toObject().value("success").toBool();
                });
            }
            pollfd entry{m_fd, POLLIN, 0};
            if (::poll(&entry, 1, 100) > 0) {
                char chunk[4096];
                const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
                if (n <= 0 || !m_reader.Feed(std::string_view(chunk, static_cast<std::size_t>(n))))
                    return false;
            }
        }
        return false;
    }

private:
    static constexpr std::uint32_t RUN_COMMAND = 0;
    int m_fd = -1;
    SwayIpc::Reader m_reader;
};

// A headless sway, two foot windows (one with a rule) and the utility watching the window
// list, for the whole run.
struct WlrDesktop {
    HeadlessSway sway;
    std::vector<std::unique_ptr<QProcess>> windows;
    ProductCopy copy;
    std::unique_ptr<SwayCommands> commands;
    std::unique_ptr<UtilityRun> utility;
    std::string error;

    WlrDesktop()
    {
        if (!sway.Error().empty()) {
            error = "no headless sway on this machine: " + sway.Error();
            return;
        }
        if (QStandardPaths::findExecutable("foot").isEmpty()) {
            error = "foot is not installed (the Wayland client with an app id of ours)";
            return;
        }
        for (const QString appId : {"orbax.bench.game", "orbax.bench.notes"}) {
            auto& foot = windows.emplace_back(std::make_unique<QProcess>());
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("WAYLAND_DISPLAY", QString::fromStdString(sway.WaylandSocket()));
            env.insert("XDG_RUNTIME_DIR", QString::fromStdString(sway.RuntimeDir()));
            foot->setProcessEnvironment(env);
            foot->setStandardOutputFile(QProcess::nullDevice());
            foot->setStandardErrorFile(QProcess::nullDevice());
            foot->start("foot", {"--app-id=" + appId, "--title=" + appId, "sleep", "3600"});
            if (!sway.WaitForWindow(appId, std::chrono::seconds(10))) {
                error = "foot's window " + appId.toStdString() + " never showed";
                return;
            }
        }
        commands = std::make_unique<SwayCommands>(sway.IpcSocket());
        if (commands->Connected())
            commands->Send(NOTES);
        if (!commands->Connected() || !commands->Succeeded()) {
            error = "sway's IPC socket does not take commands";
            return;
        }
        GiveProfile3ARule(copy.Path() / "config.ini", "orbax.bench.game");
        utility = std::make_unique<UtilityRun>(
            copy, std::vector<std::string>{"--focus-source=wlr"},
            std::vector<std::string>{"WAYLAND_DISPLAY=" + sway.WaylandSocket(), "XDG_SESSION_TYPE=wayland"});
        error = utility->Error();
        if (error.empty() && !utility->AwaitFeatures(APPLY_REPORTS))
            error = "the start-up's configuration never came";
        utility->Drain(300ms);
    }

    ~WlrDesktop()
    {
        utility.reset();
        for (auto& foot : windows) {
            foot->kill();
            foot->waitForFinished();
        }
    }
    WlrDesktop(const WlrDesktop&) = delete;
    WlrDesktop& operator=(const WlrDesktop&) = delete;

    static constexpr const char* GAME = "[app_id=\"orbax.bench.game\"] focus";
    static constexpr const char* NOTES = "[app_id=\"orbax.bench.notes\"] focus";
};

void BM_WlrFocusChangeToFirstReport(benchmark::State& state)
{
    static WlrDesktop desktop;
    if (!desktop.error.empty()) {
        state.SkipWithError(desktop.error.c_str());
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        const auto asked = Clock::now();
        desktop.commands->Send(WlrDesktop::GAME);
        if (!desktop.utility->AwaitFeatures(1)) {
            state.SkipWithError("the rule's profile never came");
            return;
        }
        const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - asked).count();
        ms.push_back(elapsed);
        state.SetIterationTime(elapsed / 1000.0);
        if (!desktop.commands->Succeeded() || !desktop.utility->AwaitFeatures(SWITCH_REPORTS - 1)) {
            state.SkipWithError("the rule's profile did not come whole");
            return;
        }
        // Back to the window without a rule, untimed: the next change brings the rule again.
        desktop.commands->Send(WlrDesktop::NOTES);
        if (!desktop.commands->Succeeded() || !desktop.utility->AwaitFeatures(SWITCH_REPORTS)) {
            state.SkipWithError("the focus did not go back to the window without a rule");
            return;
        }
        desktop.utility->Drain(50ms);
    }
    ReportSwitchTimes(state, ms);
}
BENCHMARK(BM_WlrFocusChangeToFirstReport)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

} // namespace
