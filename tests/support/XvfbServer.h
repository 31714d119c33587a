// XvfbServer: a private Xvfb for one test, on a display number the server picks itself.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char** environ;

// Xvfb with -displayfd: it writes its display number to our pipe once it accepts clients.
class XvfbServer {
public:
    // screen: WIDTHxHEIGHTxDEPTH.
    explicit XvfbServer(const std::string& screen = "320x240x24")
    {
        int fds[2];
        if (pipe(fds) != 0) {
            m_error = "pipe failed";
            return;
        }
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", screen.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            m_pid = -1;
            m_error = "Xvfb could not be started (is the xvfb package installed?)";
            close(fds[0]);
            return;
        }
        m_display = ReadDisplayNumber(fds[0]);
        close(fds[0]);
        if (m_display.empty())
            m_error = "Xvfb started but reported no display within 10 s";
    }
    ~XvfbServer()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    const std::string& Display() const { return m_display; } // ":N", or empty
    const std::string& Error() const { return m_error; }

private:
    static std::string ReadDisplayNumber(int fd)
    {
        std::string number;
        pollfd p{fd, POLLIN, 0};
        while (poll(&p, 1, 10000) > 0) {
            char c = 0;
            if (read(fd, &c, 1) != 1)
                break;
            if (c == '\n')
                return ":" + number;
            number += c;
        }
        return {};
    }

    pid_t m_pid = -1;
    std::string m_display;
    std::string m_error;
};
