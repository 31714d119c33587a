// SPDX-License-Identifier: GPL-2.0-or-later
// orbax-mouse-sim: connects to the control socket of `orbax --simulate-mouse=SOCKET`,
// prints what the utility sends (feature reports by command name) and sends the lines
// typed here: press <code> [<value>], release <code>, input <hex> ..., unplug, plug,
// deny, allow.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "device/ReportNames.h"

namespace {

// Relays between a terminal and the utility's Unix socket in a single poll loop. Lines from the
// socket are described and printed on stdout, while typed lines are sent on unchanged; status and
// help go to stderr, so stdout carries only the traffic. Both directions use ReadLines, each with
// its own buffer for a line that has not fully arrived. The end of typed input leaves the printing
// running, while a closed socket ends the program.
constexpr const char* HELP =
    "Type: press <code> [<value>]   release <code>   input <hex> ...   unplug   plug\n"
    "      deny (opens fail as without access)   allow\n"
    "      (buttons K0..K5 are codes 241, 242, 243, 245, 244, 246)\n";

// Returns a connected descriptor that the caller must close, or -1 once the reason has been
// printed.
int Connect(const char* path)
{
    sockaddr_un address{};
    // Using >= leaves room for the terminating zero, which strcpy below also writes.
    if (std::strlen(path) >= sizeof address.sun_path) {
        std::fprintf(stderr, "Socket path too long: %s\n", path);
        return -1;
    }
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // Printed before the close, which could change errno.
        std::fprintf(stderr, "Cannot connect to %s: %s\n", path, std::strerror(errno));
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

// A write may take only part of the text, so it continues from where the last one stopped. An
// interrupted write is tried again.
bool WriteAll(int fd, const std::string& text)
{
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

// Appends what fd has to pending and hands out each complete line. False at end or error.
template <typename OnLine>
bool ReadLines(int fd, std::string& pending, OnLine onLine)
{
    char chunk[4096];
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    // Nothing was read, but the stream is still open, so the caller just polls again.
    if (n < 0 && errno == EINTR)
        return true;
    if (n <= 0)
        return false;
    pending.append(chunk, std::size_t(n));
    // If "press 2" and then "41\nunpl" arrive, this hands out "press 241" and keeps "unpl" for the
    // next read.
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
        onLine(pending.substr(0, end));
        pending.erase(0, end + 1);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(stderr, "Usage: %s SOCKET\n%s", argv[0], HELP);
        return argc == 2 ? 0 : 2;
    }
    const int fd = Connect(argv[1]);
    if (fd < 0)
        return 1;
    std::fprintf(stderr, "Connected to %s\n%s", argv[1], HELP);

    std::string fromMouse, fromUser;
    pollfd fds[2] = {{fd, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    bool userOpen = true;
    for (;;) {
        // Once typed input has ended, its entry is left out; an ended stream stays ready and would
        // make the loop spin.
        if (::poll(fds, userOpen ? 2 : 1, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        // Any flag counts, a hang-up included, so that the read can find the end.
        if (fds[0].revents) {
            const bool open = ReadLines(fd, fromMouse, [](const std::string& line) {
                std::printf("%s\n", DescribeSimLine(line).c_str());
                std::fflush(stdout);
            });
            if (!open) {
                std::fprintf(stderr, "The utility closed the connection.\n");
                break;
            }
        }
        if (userOpen && fds[1].revents) {
            bool sent = true;
            // ReadLines strips the newline, so it is put back. After one failed write the
            // remaining lines are skipped.
            userOpen = ReadLines(STDIN_FILENO, fromUser,
                                 [&](const std::string& line) { sent = sent && WriteAll(fd, line + '\n'); });
            if (!sent)
                break;
        }
    }
    ::close(fd);
    return 0;
}
