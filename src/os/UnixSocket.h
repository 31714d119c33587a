// SPDX-License-Identifier: GPL-2.0-or-later
// UnixSocket: the steps every Unix-domain stream socket of the program takes on a
// non-blocking descriptor against a deadline: connect, wait for readiness, send all,
// receive up to a limit, and ask who serves the other end. Plain POSIX without an event
// loop, so the instance channel, the session-bus probe and the compositor sockets share
// one set of rules (EINTR retried, no SIGPIPE, one hang-up rule).
#pragma once

#include <sys/socket.h>
#include <sys/un.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "seams/Result.h"

namespace UnixSocket {

using Clock = std::chrono::steady_clock;

// Where a socket is: a file path, or a name in Linux's abstract namespace.
struct Address {
    sockaddr_un native{};
    socklen_t length = 0;
};

// Nothing when the path (or name) is empty or too long for a socket address.
std::optional<Address> PathAddress(std::string_view path);
std::optional<Address> AbstractAddress(std::string_view name);

// A descriptor the caller owns and closes, or -1 with the reason.
struct Connected {
    int fd = -1;
    Result result;
};

// Connects a new non-blocking, close-on-exec stream socket. A busy server (its backlog
// full) is asked again until deadline; a deadline already passed asks once. Nothing else
// is waited for: a Unix socket answers at once or not at all.
Connected Connect(const Address& address, Clock::time_point deadline);

// Waits until fd is ready for events (POLLIN, POLLOUT) or deadline passes; a deadline
// already passed looks once. A hang-up or an error counts as ready: the next read or
// write reports it. False only when time ran out (or poll itself failed).
bool WaitFor(int fd, short events, Clock::time_point deadline);

// What one send or receive moved, and how it ended.
struct Transfer {
    std::size_t bytes = 0; // moved by this call, also when it failed afterwards
    Result result;         // not ok: the peer closed, the socket failed or time ran out
    bool timedOut = false; // only time ran out: the socket is still good, try again later
};

// Sends all of bytes, waiting while the socket's buffer is full until deadline. Never
// raises SIGPIPE on a peer that went away.
Transfer SendAll(int fd, std::string_view bytes, Clock::time_point deadline);

// Appends to into what has arrived, at most limit bytes; waits until deadline only while
// nothing has. An end of stream after some bytes still hands those bytes over.
Transfer Receive(int fd, std::string& into, std::size_t limit, Clock::time_point deadline);

// Whether the process at the other end of a connected socket runs as this user.
bool PeerIsThisUser(int fd);

} // namespace UnixSocket
