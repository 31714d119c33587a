// SPDX-License-Identifier: GPL-2.0-or-later
// The bounded first use of the session bus (see SessionBus.h).
#include "platform/session/SessionBus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "os/UnixSocket.h"
#include "platform/session/DesktopSession.h"

namespace {

using Clock = UnixSocket::Clock;

// Where libdbus and GDBus look when the variable is not set.
std::string SessionBusAddress()
{
    if (std::string address = EnvironmentValue("DBUS_SESSION_BUS_ADDRESS"); !address.empty())
        return address;
    if (const std::string runtime = EnvironmentValue("XDG_RUNTIME_DIR"); !runtime.empty()) {
        const std::string path = runtime + "/bus";
        struct stat status {};
        if (::stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == ::getuid())
            return "unix:path=" + path;
    }
    return {};
}

// The value of key in one address entry ("unix:path=/run/user/1000/bus,guid=..."),
// with D-Bus's %XX escapes undone.
std::optional<std::string> AddressValue(std::string_view entry, std::string_view key)
{
    const std::size_t colon = entry.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = entry.substr(colon + 1);
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view pair = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        if (!pair.starts_with(key) || pair.size() <= key.size() || pair[key.size()] != '=')
            continue;
        std::string value;
        const std::string_view escaped = pair.substr(key.size() + 1);
        for (std::size_t i = 0; i < escaped.size(); ++i) {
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

// More than the bus says before its first message: a peer that talks on is no bus.
constexpr std::size_t MAX_ANSWER = 4096;

// Reads until done(received) holds; false on an end, an error, the deadline or too much.
template <typename Done>
bool ReceiveUntil(int fd, std::string& received, Done done, Clock::time_point deadline)
{
    while (!done(received)) {
        if (received.size() >= MAX_ANSWER
            || UnixSocket::Receive(fd, received, MAX_ANSWER - received.size(), deadline).bytes == 0)
            return false;
    }
    return true;
}

// The bus's Hello call, marshalled by hand: a method call without a body whose header
// names the bus itself (little-endian, serial 1).
std::string HelloMessage()
{
    std::string message{'l', 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}; // fields' length at 12
    auto align = [&](std::size_t to) { message.resize((message.size() + to - 1) / to * to, '\0'); };
    auto uint32 = [&](uint32_t value) {
        for (int i = 0; i < 4; ++i)
            message += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    auto field = [&](char code, char type, std::string_view text) {
        align(8);
        message += {code, 1, type, '\0'};
        uint32(static_cast<uint32_t>(text.size()));
        message.append(text);
        message += '\0';
    };
    field(1, 'o', "/org/freedesktop/DBus");
    field(2, 's', "org.freedesktop.DBus");
    field(3, 's', "Hello");
    field(6, 's', "org.freedesktop.DBus");
    const uint32_t fieldsLength = static_cast<uint32_t>(message.size() - 16);
    for (int i = 0; i < 4; ++i)
        message[12 + i] = static_cast<char>((fieldsLength >> (8 * i)) & 0xFF);
    align(8);
    return message;
}

// Connect, authenticate as this user, call Hello, and see a message come back.
bool UnixBusAnswers(const UnixSocket::Address& address, Clock::time_point deadline)
{
    const UnixSocket::Connected connected = UnixSocket::Connect(address, deadline);
    if (!connected.result)
        return false;
    const int fd = connected.fd;
    std::string uidHex;
    for (const char digit : std::to_string(::getuid())) {
        static constexpr char HEX[] = "0123456789abcdef";
        uidHex += HEX[static_cast<unsigned char>(digit) >> 4];
        uidHex += HEX[digit & 0xF];
    }
    std::string received;
    const std::string auth = std::string(1, '\0') + "AUTH EXTERNAL " + uidHex + "\r\n";
    bool answered =
        UnixSocket::SendAll(fd, auth, deadline).result &&
        ReceiveUntil(fd, received, [](const std::string& r) { return r.find("\r\n") != std::string::npos; }, deadline) &&
        received.starts_with("OK ") && UnixSocket::SendAll(fd, "BEGIN\r\n" + HelloMessage(), deadline).result;
    if (answered) {
        received.clear();
        // Any whole message header back (the reply, or the bus's first signal) is an answer.
        answered = ReceiveUntil(fd, received, [](const std::string& r) { return r.size() >= 16; }, deadline) &&
                   (received[0] == 'l' || received[0] == 'B');
    }
    ::close(fd);
    return answered;
}

enum class Probe { NotYet, Answers, Absent };

std::atomic<Probe>& Probed()
{
    static std::atomic<Probe> probed{Probe::NotYet}; // one probe per run
    return probed;
}

bool ProbeOnce()
{
    const std::string address = SessionBusAddress();
    const bool answers = !address.empty() && BusAddressAnswers(address, SESSION_BUS_DEADLINE);
    Probed() = answers ? Probe::Answers : Probe::Absent;
    return answers;
}

} // namespace

bool BusAddressAnswers(const std::string& addresses, std::chrono::milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    std::string_view rest = addresses;
    while (!rest.empty()) {
        const std::size_t semicolon = rest.find(';');
        const std::string_view entry = rest.substr(0, semicolon);
        rest = semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
        if (entry.empty())
            continue;
        if (!entry.starts_with("unix:"))
            return true; // not ours to probe
        std::optional<UnixSocket::Address> address;
        if (const auto path = AddressValue(entry, "path"))
            address = UnixSocket::PathAddress(*path);
        else if (const auto name = AddressValue(entry, "abstract"))
            address = UnixSocket::AbstractAddress(*name);
        if (!address)
            continue;
        if (UnixBusAnswers(*address, deadline))
            return true;
        if (Clock::now() >= deadline)
            return false;
    }
    return false;
}

void ProbeSessionBusAtStart()
{
    // An address no transport understands: libdbus and GDBus give up on it at once
    // (and never start a bus of their own).
    if (Probed() == Probe::NotYet && !ProbeOnce())
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

bool SessionBusAnswers()
{
    const Probe probed = Probed();
    return probed == Probe::NotYet ? ProbeOnce() : probed == Probe::Answers;
}

QDBusConnection SessionBusIfAnswering()
{
    return SessionBusAnswers() ? QDBusConnection::sessionBus() : QDBusConnection(QString());
}
