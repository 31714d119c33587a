// SPDX-License-Identifier: GPL-2.0-or-later
#include "PrivateDbusSession.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

PrivateDbusSession::PrivateDbusSession(const std::vector<std::string>& environment)
{
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry)
        variables.emplace_back(*entry);
    variables.insert(variables.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    // Close-on-exec: the daemon gets its stdout copy only, and other children none.
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        m_error = "pipe failed";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    char program[] = "dbus-daemon";
    char session[] = "--session", nofork[] = "--nofork", address[] = "--print-address=1";
    char* argv[] = {program, session, nofork, address, nullptr};
    pid_t daemon = 0;
    const int spawned = posix_spawnp(&daemon, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        m_error = std::string("cannot start dbus-daemon: ") + std::strerror(spawned);
        return;
    }
    m_pid = daemon;
    // The daemon prints its address on one line once it listens.
    std::string text;
    char c = 0;
    while (::read(out[0], &c, 1) == 1 && c != '\n')
        text.push_back(c);
    ::close(out[0]);
    if (c != '\n' || text.empty())
        m_error = "dbus-daemon printed no address: " + text;
    else
        m_address = text;
}

PrivateDbusSession::~PrivateDbusSession()
{
    // Services it started (dconf-service) end with their bus.
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
}
