// SPDX-License-Identifier: GPL-2.0-or-later
// Profiles per application at scale, each utility fed by a fake Hyprland of its own (the
// event socket Hyprland writes focus changes to, written here):
//   - a focus change to the first report of the rule's profile with 20,000 rules, against
//     the same with 2 rules: two utilities in the same run, taken in turns;
//   - the utility's memory and CPU time after 200,000 distinct application ids, against
//     the memory after the first 1,000.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "UtilityRun.h"
#include "config/IniFile.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int APPLY_REPORTS = 13;
// A switch sends only what differs: profile 3 differs from 1 in its fire time alone.
constexpr int SWITCH_REPORTS = 1;
constexpr const char* SIGNATURE = "orbax_bench";

// Hyprland's event socket in the runtime folder the utility is given; one client.
class FakeHyprland {
public:
    explicit FakeHyprland(const std::filesystem::path& runtimeDir)
    {
        const std::filesystem::path folder = runtimeDir / "hypr" / SIGNATURE;
        std::filesystem::create_directories(folder);
        const std::string path = (folder / ".socket2.sock").string();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        m_listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::bind(m_listening, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || ::listen(m_listening, 1) != 0) {
            ::close(m_listening);
            m_listening = -1;
        }
    }
    ~FakeHyprland()
    {
        for (int fd : {m_listening, m_client})
            if (fd >= 0)
                ::close(fd);
    }
    FakeHyprland(const FakeHyprland&) = delete;
    FakeHyprland& operator=(const FakeHyprland&) = delete;

    bool Listening() const { return m_listening >= 0; }
    // The utility connected (it does at its start).
    bool Accept()
    {
        pollfd entry{m_listening, POLLIN, 0};
        if (::poll(&entry, 1, 5000) > 0)
            m_client = ::accept4(m_listening, nullptr, nullptr, SOCK_CLOEXEC);
        return m_client >= 0;
    }
    // Blocks while the utility has not read what came before.
    bool Write(const std::string& bytes)
    {
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::write(m_client, bytes.data() + done, bytes.size() - done);
            if (n <= 0)
                return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }
    bool Focus(const std::string& appClass) { return Write("activewindow>>" + appClass + ",title\n"); }

private:
    int m_listening = -1;
    int m_client = -1;
};

// The user's own profile 1 applied; game.exe's rule brings profile 3, which differs
// from 1 for sure, among count rules in all.
void GiveRules(const std::filesystem::path& config, int count)
{
    WriteIniString(config, "Init", "CurConfig", "1");
    WriteIniString(config, "Config3", "FIRE_TIME", "200");
    WriteIniString(config, "AppProfiles", "game.exe", "3");
    std::string rules;
    for (int i = 1; i < count; ++i)
        rules += "bench.app." + std::to_string(i) + "=" + std::to_string(1 + i % 5) + "\n";
    std::ofstream(config, std::ios::app) << rules;
}

// A utility on a product copy with count rules, followed by its fake Hyprland.
struct RuledUtility {
    ProductCopy copy;
    FakeHyprland hyprland{copy.Path() / "run"};
    std::unique_ptr<UtilityRun> utility;
    std::string error;

    explicit RuledUtility(int rules)
    {
        GiveRules(copy.Path() / "config.ini", rules);
        if (!hyprland.Listening()) {
            error = "cannot listen on the fake Hyprland's socket";
            return;
        }
        utility = std::make_unique<UtilityRun>(
            copy, std::vector<std::string>{"--focus-source=hyprland"},
            std::vector<std::string>{std::string("HYPRLAND_INSTANCE_SIGNATURE=") + SIGNATURE});
        error = utility->Error();
        if (error.empty() && !hyprland.Accept())
            error = "the utility never connected to the fake Hyprland";
        if (error.empty() && !utility->AwaitFeatures(APPLY_REPORTS))
            error = "the start-up's configuration never came";
        if (error.empty() && !hyprland.Focus("notes"))
            error = "the fake Hyprland's client went away";
        if (error.empty())
            utility->Drain(300ms);
    }

    // Focus to the game: milliseconds to the first report of its profile, then the way
    // back untimed. Negative when the switch did not come.
    double SwitchToGameAndBack()
    {
        const auto asked = Clock::now();
        if (!hyprland.Focus("game.exe") || !utility->AwaitFeatures(1))
            return -1;
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - asked).count();
        if (!hyprland.Focus("notes") || !utility->AwaitFeatures(SWITCH_REPORTS))
            return -1;
        utility->Drain(50ms);
        return ms;
    }
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_FocusChangeWith20000Rules(benchmark::State& state)
{
    static RuledUtility few(2), many(20000);
    for (const RuledUtility* run : {&few, &many})
        if (!run->error.empty()) {
            state.SkipWithError(run->error.c_str());
            return;
        }
    std::vector<double> fewMs, manyMs;
    bool fewFirst = true;
    for (auto _ : state) {
        // In turns, so both meet the same load of the shared machine.
        for (RuledUtility* run : fewFirst ? std::vector{&few, &many} : std::vector{&many, &few}) {
            const double ms = run->SwitchToGameAndBack();
            if (ms < 0) {
                state.SkipWithError("the rule's profile did not come");
                return;
            }
            (run == &few ? fewMs : manyMs).push_back(ms);
        }
        fewFirst = !fewFirst;
        state.SetIterationTime(manyMs.back() / 1000.0);
    }
    state.counters["median_2_rules_ms"] = Median(fewMs);
    state.counters["median_20000_rules_ms"] = Median(manyMs);
    state.counters["ratio"] = Median(manyMs) / Median(fewMs);
    state.counters["target_ratio"] = 1.5;
}
BENCHMARK(BM_FocusChangeWith20000Rules)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

// Kilobytes of the process's resident memory now.
long ResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::stol(line.substr(6));
    return -1;
}

// Seconds of CPU the process has used (user + system).
double CpuSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15)
            ticks += std::stol(field);
    return static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// From the user's own profile: distinct ids first..last (none with a rule: nothing to
// send), then the game: its switch says every id before it was taken.
bool Flood(RuledUtility& run, int first, int last)
{
    std::string lines;
    for (int i = first; i < last; ++i) {
        lines += "activewindow>>flood.app." + std::to_string(i) + ",title\n";
        if (lines.size() > (std::size_t{1} << 16) || i + 1 == last) {
            if (!run.hyprland.Write(lines))
                return false;
            lines.clear();
        }
    }
    return run.hyprland.Focus("game.exe") && run.utility->AwaitFeatures(SWITCH_REPORTS);
}

void BM_MemoryAfter200000DistinctIds(benchmark::State& state)
{
    for (auto _ : state) {
        RuledUtility run(2);
        if (!run.error.empty()) {
            state.SkipWithError(run.error.c_str());
            return;
        }
        const pid_t pid = run.utility->Pid();
        if (!Flood(run, 0, 1000)) {
            state.SkipWithError("the first thousand ids were not taken");
            return;
        }
        const long before = ResidentKb(pid);
        const double cpuBefore = CpuSeconds(pid);
        if (!run.hyprland.Focus("notes") || !run.utility->AwaitFeatures(SWITCH_REPORTS)
            || !Flood(run, 1000, 200000)) {
            state.SkipWithError("the 200,000 ids were not taken");
            return;
        }
        const long after = ResidentKb(pid);
        state.counters["rss_after_1000_kb"] = static_cast<double>(before);
        state.counters["rss_after_200000_kb"] = static_cast<double>(after);
        state.counters["growth_kb"] = static_cast<double>(after - before);
        state.counters["cpu_s_199000_ids"] = CpuSeconds(pid) - cpuBefore;
    }
}
BENCHMARK(BM_MemoryAfter200000DistinctIds)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
