// SPDX-License-Identifier: GPL-2.0-or-later
#include "PrivateDbusSession.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "TiedChild.h"

// Starts a dbus-daemon child in the constructor, learns its address through a pipe and stops it in
// the destructor. Failure is reported in m_error rather than thrown, and m_pid stays 0 unless a
// child was started. The constructor blocks until the daemon has printed a line or its end of the
// pipe is closed.
extern char** environ;

PrivateDbusSession::PrivateDbusSession(const std::vector<std::string>& environment)
{
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry)
        variables.emplace_back(*entry);
    variables.insert(variables.end(), environment.begin(), environment.end());
    // These pointers aim into the strings of variables, so that vector must not change until the
    // child has started.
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
    char program[] = "dbus-daemon";
    char session[] = "--session", nofork[] = "--nofork", address[] = "--print-address=1";
    char* argv[] = {program, session, nofork, address, nullptr};
    const pid_t daemon = StartTiedChild(argv, envp.data(), [&] { ::dup2(out[1], STDOUT_FILENO); });
    // Saved before close(), which may overwrite errno.
    const int startError = errno;
    ::close(out[1]);
    if (daemon < 0) {
        ::close(out[0]);
        m_error = std::string("cannot start dbus-daemon: ") + std::strerror(startError);
        return;
    }
    m_pid = daemon;
    // The daemon prints its address on one line once it listens.
    std::string text;
    // Keeps the last character read, so an output that ends without a newline is told apart from a
    // full line. The loop can see end of file only because the parent has closed its own write
    // end.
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
