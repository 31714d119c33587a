// SPDX-License-Identifier: GPL-2.0-or-later
#include "XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TiedChild.h"

// Starts Xvfb with the write end of a pipe as its -displayfd and waits on the read end for the
// display number it chose. A failure leaves the display name empty and a message in the error
// text. The destructor ends the server and reaps it.
extern char** environ;

namespace {

// Xvfb's -displayfd writes the display number and a newline once it accepts clients.
std::string ReadDisplayNumber(int fd)
{
    std::string number;
    pollfd p{fd, POLLIN, 0};
    // The ten seconds apply to each byte, not to the whole number. Without the closing newline the
    // result is empty, so a cut-off number is never used: "9", "9", newline gives ":99".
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

} // namespace

XvfbServer::XvfbServer(int width, int height)
{
    int fds[2];
    if (pipe(fds) != 0) {
        m_error = "pipe failed";
        return;
    }
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", screen.c_str(), nullptr};
    m_pid = StartTiedChild(const_cast<char**>(argv), environ, [&] {
        ::close(fds[0]);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDERR_FILENO);
        // If open already returned the stderr descriptor, closing it would undo the redirection.
        if (null != STDERR_FILENO)
            ::close(null);
    });
    // The parent gives up its write end, so that an Xvfb which exits early causes an end of file
    // instead of a full time-out.
    close(fds[1]);
    if (m_pid < 0) {
        m_error = "Xvfb could not be started (is the xvfb package installed?)";
        close(fds[0]);
        return;
    }
    m_display = ReadDisplayNumber(fds[0]);
    close(fds[0]);
    if (m_display.empty())
        m_error = "Xvfb started but reported no display within 10 s";
}

XvfbServer::~XvfbServer()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}
