// SPDX-License-Identifier: GPL-2.0-or-later
// The built utility run by a benchmark as a user runs it (offscreen, simulated mouse,
// its own runtime folder), and the simulated mouse's console on its socket: what it
// was sent, as the console sees it.
#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ProductCopy.h"

// Runs the utility as a child process and counts the lines beginning with "feature " that its
// simulated mouse's socket delivers. The constructor spawns and connects, leaving a failed spawn
// or connection as text in m_error, so Error() has to be empty before the readers mean anything.
// AwaitFeatures, CountFeatures and Drain share one descriptor and m_buffer, so lines one of them
// leaves behind reach the next. The destructor ends the child, and the ProductCopy has to outlive
// it.
extern char** environ;

class UtilityRun {
public:
    using Clock = std::chrono::steady_clock;

    // Starts orbax on the copy with these arguments and environment entries ("NAME=value")
    // besides the simulated mouse's, and waits a second for its start-up to finish.
    UtilityRun(const ProductCopy& copy, std::vector<std::string> arguments, std::vector<std::string> environment)
    {
        using namespace std::chrono_literals;
        const std::string folder = copy.Path().string();
        const std::string socket = folder + "/run/mouse.sock";
        // The path is taken from the benchmark's own executable, two levels up: build/bench/x
        // gives build/orbax, whatever the working directory.
        const std::string binary =
            (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "orbax").string();
        std::vector<std::string> args{binary, "--app-folder", folder, "--simulate-mouse=" + socket};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<std::string> env{"QT_QPA_PLATFORM=offscreen", "ORBAX_UNATTENDED=1",
                                     "XDG_RUNTIME_DIR=" + folder + "/run"};
        env.insert(env.end(), environment.begin(), environment.end());
        for (char** e = environ; *e; ++e) {
            const std::string_view entry(*e);
            bool replaced = false;
            // Names are compared with their "=", so an inherited DISPLAY=:0 is dropped when the
            // caller gave DISPLAY=:99, while DISPLAY_X=1 stays.
            for (const std::string& own : env)
                replaced = replaced || entry.substr(0, entry.find('=') + 1) == own.substr(0, own.find('=') + 1);
            if (!replaced)
                env.emplace_back(entry);
        }
        // The pointers go into the strings of args and env, so both vectors must be complete by
        // now: a later insertion could move the strings and leave the pointers dangling.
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
        // The child needs time to create its socket, so a refused connect is retried every 20 ms,
        // with a fresh descriptor each time.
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
    ~UtilityRun()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        // A pid of 0 must not reach kill, which would signal the benchmark's own process group.
        // The wait reaps the child and returns only once it has ended.
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    // A copy would close the same descriptor and wait for the same child twice.
    UtilityRun(const UtilityRun&) = delete;
    UtilityRun& operator=(const UtilityRun&) = delete;

    const std::string& Error() const { return m_error; }
    pid_t Pid() const { return m_pid; }

    void Send(const std::string& line) { (void)!::write(m_fd, (line + "\n").data(), line.size() + 1); }

    // Reads lines until `count` more feature lines came; false after 5 s.
    bool AwaitFeatures(int count)
    {
        using namespace std::chrono_literals;
        const auto until = Clock::now() + 5s;
        while (count > 0 && Clock::now() < until) {
            std::size_t end;
            // Buffered lines are used up before the socket is polled, and the loop stops at the
            // last line wanted. With two feature lines buffered, a count of 1 leaves the second
            // for the next call; a count of 0 succeeds without reading.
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

    // Reads for the time; the number of feature lines that came.
    int CountFeatures(std::chrono::milliseconds time)
    {
        const auto until = Clock::now() + time;
        int count = 0;
        char chunk[4096];
        for (pollfd entry{m_fd, POLLIN, 0}; Clock::now() < until; entry.revents = 0) {
            if (::poll(&entry, 1, 20) <= 0)
                continue;
            const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
            if (n <= 0)
                break;
            m_buffer.append(chunk, static_cast<std::size_t>(n));
            // Only whole lines are counted: "feature a\nfeat" adds 1 and keeps "feat" until its
            // rest arrives.
            for (std::size_t end; (end = m_buffer.find('\n')) != std::string::npos; m_buffer.erase(0, end + 1))
                count += m_buffer.starts_with("feature ") ? 1 : 0;
        }
        return count;
    }

    // Reads whatever comes within the time.
    void Drain(std::chrono::milliseconds time)
    {
        const auto until = Clock::now() + time;
        char chunk[4096];
        for (pollfd entry{m_fd, POLLIN, 0}; Clock::now() < until; entry.revents = 0)
            if (::poll(&entry, 1, 20) > 0 && ::read(m_fd, chunk, sizeof chunk) <= 0)
                return;
        // Lines left over from earlier reads go too, so the next count starts from fresh reports.
        m_buffer.clear();
    }

private:
    pid_t m_pid = 0;
    int m_fd = -1;
    std::string m_buffer;
    std::string m_error;
};
