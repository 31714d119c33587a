// SPDX-License-Identifier: GPL-2.0-or-later
// Unix-domain stream sockets against a deadline (see UnixSocket.h).
#include "os/UnixSocket.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <thread>

namespace UnixSocket {

namespace {

// How often a full backlog is asked again: a busy server empties it within moments.
constexpr std::chrono::milliseconds BUSY_RETRY{5};

// The largest single read; Receive loops while more has arrived.
constexpr std::size_t READ_CHUNK = 4096;

bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

Result SystemFailure(int error) { return Result::Failure(std::strerror(error)); }

// Offset is the position of the first name byte in sun_path: 0 for a path, 1 for an abstract name,
// whose leading NUL comes from the zeroed struct. With Linux's 108-byte field a path may have 107
// characters and an abstract name 106.
std::optional<Address> MakeAddress(std::string_view name, std::size_t offset)
{
    Address address;
    address.native.sun_family = AF_UNIX;
    // A path ends in its NUL; an abstract name starts with one.
    if (name.empty() || offset + name.size() >= sizeof address.native.sun_path)
        return std::nullopt;
    std::memcpy(address.native.sun_path + offset, name.data(), name.size());
    // The added 1 counts the closing NUL of a path or the leading NUL of an abstract name. The
    // length must be exact, because every byte it covers belongs to an abstract name: "ab" gives 2
    // + 2 + 1 = 5.
    address.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size() + 1);
    return address;
}

} // namespace

std::optional<Address> PathAddress(std::string_view path) { return MakeAddress(path, 0); }

std::optional<Address> AbstractAddress(std::string_view name) { return MakeAddress(name, 1); }

Connected Connect(const Address& address, Clock::time_point deadline)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return {-1, SystemFailure(errno)};
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address.native), address.length) == 0)
            return {fd, Result::Success()};
        // Saved at once, since the later clock and close calls may overwrite errno.
        const int error = errno;
        if (error == EINTR)
            continue;
        // A full backlog means a busy server, not a missing one.
        if (!WouldBlock(error) || Clock::now() >= deadline) {
            ::close(fd);
            return {-1, SystemFailure(error)};
        }
        // A non-blocking connect to a full backlog leaves nothing pending that poll could report,
        // so the call itself is repeated after a short sleep.
        std::this_thread::sleep_for(BUSY_RETRY);
    }
}

bool WaitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        // Rounded up, so that 0.4 ms left waits 1 ms; rounding down would give 0 and make the wait
        // end before the deadline. It is computed again on each pass, so a signal does not extend
        // the total wait.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, left > 0 ? static_cast<int>(left) : 0);
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

Transfer SendAll(int fd, std::string_view bytes, Clock::time_point deadline)
{
    Transfer transfer;
    // Empty input succeeds without touching the socket. After a partial send, transfer.bytes is
    // both the progress and the offset where the next send starts.
    while (transfer.bytes < bytes.size()) {
        // MSG_NOSIGNAL turns a vanished peer into an EPIPE error, which ends up in the result
        // below.
        const ssize_t n = ::send(fd, bytes.data() + transfer.bytes, bytes.size() - transfer.bytes, MSG_NOSIGNAL);
        if (n > 0) {
            transfer.bytes += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && WouldBlock(errno)) {
            if (WaitFor(fd, POLLOUT, deadline))
                continue;
            transfer.timedOut = true;
            transfer.result = Result::Failure("the peer takes nothing in time");
            return transfer;
        }
        transfer.result = n < 0 ? SystemFailure(errno) : Result::Failure("the socket takes nothing");
        return transfer;
    }
    transfer.result = Result::Success();
    return transfer;
}

Transfer Receive(int fd, std::string& into, std::size_t limit, Clock::time_point deadline)
{
    Transfer transfer;
    char buffer[READ_CHUNK];
    // Reads on until limit is reached or the socket runs dry: with limit 5000 the first read asks
    // for at most 4096 bytes, and if it gets them the next asks for 904. A limit of 0 succeeds
    // without reading.
    while (transfer.bytes < limit) {
        const ssize_t n = ::recv(fd, buffer, std::min(sizeof buffer, limit - transfer.bytes), 0);
        if (n > 0) {
            into.append(buffer, static_cast<std::size_t>(n));
            transfer.bytes += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // End of stream gives a failed result even when earlier passes appended bytes, so a caller
        // has to look at transfer.bytes as well.
        if (n == 0) {
            transfer.result = Result::Failure("the peer closed the connection");
            return transfer;
        }
        if (!WouldBlock(errno)) {
            transfer.result = SystemFailure(errno);
            return transfer;
        }
        // Once something has arrived, an empty socket ends the call with success; waiting for more
        // would hold back data the caller can already use.
        if (transfer.bytes > 0)
            break; // what had arrived
        if (!WaitFor(fd, POLLIN, deadline)) {
            transfer.timedOut = true;
            transfer.result = Result::Failure("nothing arrived in time");
            return transfer;
        }
    }
    transfer.result = Result::Success();
    return transfer;
}

bool PeerIsThisUser(int fd)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    // The kernel supplies these credentials, so the peer cannot choose them in what it sends. A
    // failed query counts as another user.
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

} // namespace UnixSocket
