// SPDX-License-Identifier: GPL-2.0-or-later
// The utility waiting for its mouse (`--wait-for-mouse`, offscreen, simulated mouse):
//   - wake-ups per second of the whole process while the mouse is away (context switches
//     of all its threads from /proc), first before the mouse ever came, then after an
//     unplug;
//   - the mouse plugged in to the 13th configuration report, as the console sees them.
#include <benchmark/benchmark.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ContextSwitches.h"
#include "ProductCopy.h"

extern char** environ;

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int APPLY_REPORTS = 13;

// One utility for the whole run, waiting for the simulated mouse; its console socket.
class WaitingUtility {
public:
    WaitingUtility()
    {
        const std::string folder = m_install.Path().string();
        const std::string socket = folder + "/run/mouse.sock";
        const std::string binary =
            (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "orbax").string();
        std::vector<std::string> args{binary, "--app-folder", folder, "--simulate-mouse=" + socket, "--sim-absent",
                                      "--wait-for-mouse"};
        std::vector<std::string> env{"QT_QPA_PLATFORM=offscreen", "ORBAX_UNATTENDED=1", "XDG_RUNTIME_DIR=" + folder + "/run"};
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0 && std::strncmp(*e, "XDG_RUNTIME_DIR=", 16) != 0)
                env.emplace_back(*e);
        std::vector<char*> argv, envp;
        for (auto& a : args)
            argv.push_back(a.data());
        for (auto& e : env)
            envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        if (posix_spawn(&m_pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
            m_error = "cannot start " + binary + " (build the orbax target first)";
            return;
        }
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
        for (auto until = Clock::now() + 10s; m_fd < 0 && Clock::now() < until; std::this_thread::sleep_for(20ms)) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
                m_fd = fd;
            else
                ::close(fd);
        }
        if (m_fd < 0)
            m_error = "the simulated mouse's socket never answered";
        std::this_thread::sleep_for(1s); // the start-up finishes
    }
    ~WaitingUtility()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    const std::string& Error() const { return m_error; }
    pid_t Pid() const { return m_pid; }

    void Send(const std::string& line) { (void)!::write(m_fd, (line + "\n").data(), line.size() + 1); }

    // Reads lines until `count` more feature lines came; false after 5 s.
    bool AwaitFeatures(int count)
    {
        const auto until = Clock::now() + 5s;
        while (count > 0 && Clock::now() < until) {
            std::size_t end;
            while (count > 0 && (end = m_buffer.find('\n')) != std::string::npos) {
                if (m_buffer.starts_with("feature "))
                    --count;
                m_buffer.erase(0, end + 1);
            }
            if (count == 0)
                break;
            pollfd entry{m_fd, POLLIN, 0};
            if (::poll(&entry, 1, 100) > 0) {
                char chunk[4096];
                const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
                if (n <= 0)
                    return false;
                m_buffer.append(chunk, static_cast<std::size_t>(n));
            }
        }
        return count == 0;
    }

    // Reads whatever comes within the time.
    void Drain(std::chrono::milliseconds time)
    {
        const auto until = Clock::now() + time;
        char chunk[4096];
        for (pollfd entry{m_fd, POLLIN, 0}; Clock::now() < until; entry.revents = 0)
            if (::poll(&entry, 1, 20) > 0 && ::read(m_fd, chunk, sizeof chunk) <= 0)
                return;
        m_buffer.clear();
    }

private:
    ProductCopy m_install;
    pid_t m_pid = 0;
    int m_fd = -1;
    std::string m_buffer;
    std::string m_error;
};

WaitingUtility& Utility()
{
    static WaitingUtility utility;
    return utility;
}

void MeasureWaiting(benchmark::State& state)
{
    WaitingUtility& utility = Utility();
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
    WaitingUtility& utility = Utility();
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
