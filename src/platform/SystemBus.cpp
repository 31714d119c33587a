// SPDX-License-Identifier: GPL-2.0-or-later
// The bounded probe of the system bus (see SystemBus.h).
#include "platform/SystemBus.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

using Clock = std::chrono::steady_clock;

// The value of key in one address entry, D-Bus's %XX escapes undone.
std::optional<std::string> AddressValue(std::string_view entry, std::string_view key)
{
    std::string_view rest = entry.substr(entry.find(':') + 1);
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view pair = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        // The key must be followed directly by '=', so "pathx=1" does not match "path". The size
        // test comes first and keeps the index in range.
        if (pair.size() <= key.size() || !pair.starts_with(key) || pair[key.size()] != '=')
            continue;
        std::string value;
        const std::string_view escaped = pair.substr(key.size() + 1);
        for (std::size_t i = 0; i < escaped.size(); ++i) {
            // "%2F" becomes "/". An escape cut short at the end, such as "%2", is copied as it
            // stands.
            if (escaped[i] == '%' && i + 2 < escaped.size()) {
                value += static_cast<char>(std::strtol(std::string(escaped.substr(i + 1, 2)).c_str(), nullptr, 16));
                i += 2;
            } else {
                value += escaped[i];
            }
        }
        return value;
    }
    return std::nullopt;
}

// The socket address of the first usable Unix entry; the length 0 when there is none.
socklen_t FirstUnixSocket(const std::string& addresses, sockaddr_un& address)
{
    std::string_view rest = addresses;
    while (!rest.empty()) {
        const std::size_t semicolon = rest.find(';');
        const std::string_view entry = rest.substr(0, semicolon);
        rest = semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
        if (!entry.starts_with("unix:"))
            continue;
        std::optional<std::string> path = AddressValue(entry, "path");
        // Decided by whether the key is present, not by its value: an entry with an empty "path="
        // is skipped below and never read as abstract.
        const bool abstract = !path;
        if (abstract)
            path = AddressValue(entry, "abstract");
        // One byte is kept for the NUL, so a longer name skips the entry instead of being cut to a
        // different address.
        if (!path || path->empty() || path->size() + 1 >= sizeof address.sun_path)
            continue;
        address = {};
        address.sun_family = AF_UNIX;
        // A path ends in its NUL; an abstract name starts with one.
        std::memcpy(address.sun_path + (abstract ? 1 : 0), path->data(), path->size());
        // The extra byte counts the NUL at either end. It matters for an abstract name, where the
        // length alone tells the kernel where the name stops.
        return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path->size() + 1);
    }
    return 0;
}

bool WaitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        // Worked out anew each round, so signals do not stretch the wait. Rounded up, as 0.4 ms
        // cut to 0 would give up before the deadline.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, left > 0 ? static_cast<int>(left) : 0);
        // An error or hang-up reported without the wanted event counts as failure.
        if (ready > 0)
            return (entry.revents & events) != 0;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// "\0AUTH EXTERNAL <uid in hex digits of its decimal text>\r\n", answered "OK <guid>\r\n".
bool Authenticates(int fd, Clock::time_point deadline)
{
    std::string request(1, '\0');
    request += "AUTH EXTERNAL ";
    static constexpr char HEX[] = "0123456789abcdef";
    for (const char digit : std::to_string(::getuid())) {
        // Each decimal digit is sent as the two hex digits of its character: uid 1000 becomes
        // "31303030".
        request += HEX[static_cast<unsigned char>(digit) >> 4];
        request += HEX[digit & 0xF];
    }
    request += "\r\n";
    for (std::string_view left = request; !left.empty();) {
        // MSG_NOSIGNAL turns a peer that has closed into an error here; otherwise SIGPIPE could
        // end the program. A partial send just shortens what is left.
        const ssize_t n = ::send(fd, left.data(), left.size(), MSG_NOSIGNAL);
        if (n > 0)
            left.remove_prefix(static_cast<std::size_t>(n));
        else if (!(n < 0 && (errno == EINTR || ((errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(fd, POLLOUT, deadline)))))
            return false;
    }
    std::string answer;
    // The answer may come in pieces, so they are gathered until the line ends. A read of 0 means
    // the bus closed first, and fails.
    while (answer.find("\r\n") == std::string::npos) {
        char buffer[128];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0)
            answer.append(buffer, static_cast<std::size_t>(n));
        else if (!(n < 0 && (errno == EINTR || ((errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(fd, POLLIN, deadline)))))
            return false;
    }
    return answer.starts_with("OK ");
}

} // namespace

std::string SystemBusAddress()
{
    // A variable that is set but empty counts as unset.
    const char* address = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
    return address && *address ? address : "unix:path=/var/run/dbus/system_bus_socket";
}

bool BusAnswersWithin(const std::string& addresses, std::chrono::milliseconds limit)
{
    // One deadline covers connecting, sending and receiving, so the waits share the limit and do
    // not add up.
    const auto deadline = Clock::now() + limit;
    sockaddr_un address{};
    // Only this entry is tried; when it does not answer, later ones are not.
    const socklen_t length = FirstUnixSocket(addresses, address);
    if (length == 0)
        return false;
    // Non-blocking, so that each wait goes through WaitFor and its deadline; close-on-exec keeps
    // the socket out of started programs.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 ||
                           ((errno == EINPROGRESS || errno == EAGAIN) && WaitFor(fd, POLLOUT, deadline));
    // The answer is kept until after the close, so the socket is released whether or not the bus
    // answered.
    const bool answers = connected && Authenticates(fd, deadline);
    ::close(fd);
    return answers;
}
