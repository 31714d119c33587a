// SPDX-License-Identifier: GPL-2.0-or-later
// A compositor's Unix socket, read when it has bytes (see CompositorSocket.h).
#include "platform/focus/CompositorSocket.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <cstring>

namespace {

// Reads per wake-up: a compositor that keeps writing cannot hold the event loop.
constexpr int READS_PER_ACTIVATION = 16;

} // namespace

std::unique_ptr<CompositorSocket> CompositorSocket::Connect(const std::string& path, std::string& reason)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        reason = path + ": not a socket path";
        return nullptr;
    }
    std::memcpy(address.sun_path, path.data(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        reason = path + ": " + std::strerror(errno);
        return nullptr;
    }
    // A Unix socket answers at once or not at all; a full backlog counts as not at all.
    int result;
    do
        result = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    while (result != 0 && errno == EINTR);
    ucred peer{};
    socklen_t size = sizeof peer;
    if (result != 0)
        reason = path + ": " + std::strerror(errno);
    else if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::getuid())
        reason = path + ": served by another user";
    else
        return std::unique_ptr<CompositorSocket>(new CompositorSocket(fd));
    ::close(fd);
    return nullptr;
}

CompositorSocket::CompositorSocket(int fd) : m_fd(fd) {}

CompositorSocket::~CompositorSocket() { Close(); }

bool CompositorSocket::Send(std::string_view bytes)
{
    while (m_fd >= 0 && !bytes.empty()) {
        const ssize_t n = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n > 0)
            bytes.remove_prefix(static_cast<std::size_t>(n));
        else if (n < 0 && errno != EINTR)
            return false;
    }
    return bytes.empty();
}

void CompositorSocket::Watch(BytesListener onBytes, ClosedListener onClosed)
{
    m_OnBytes = std::move(onBytes);
    m_OnClosed = std::move(onClosed);
    if (m_fd < 0 || m_pNotifier)
        return;
    m_pNotifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_pNotifier, &QSocketNotifier::activated, this, [this] { ReadAvailable(); });
}

void CompositorSocket::Close()
{
    if (m_fd < 0)
        return;
    // Kept but switched off: a notifier may not be deleted inside its own activation.
    if (m_pNotifier)
        m_pNotifier->setEnabled(false);
    ::close(m_fd);
    m_fd = -1;
}

void CompositorSocket::ReadAvailable()
{
    char buffer[4096];
    for (int i = 0; i < READS_PER_ACTIVATION && m_fd >= 0; ++i) {
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            m_OnBytes(std::string_view(buffer, static_cast<std::size_t>(n)));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        Close();
        m_OnClosed();
        return;
    }
}
