// SPDX-License-Identifier: GPL-2.0-or-later
// A compositor's Unix socket, read when it has bytes (see CompositorSocket.h).
#include "platform/focus/CompositorSocket.h"

#include <unistd.h>

#include <QSocketNotifier>

#include "os/UnixSocket.h"

namespace {

// Bytes per wake-up: a compositor that keeps writing cannot hold the event loop.
constexpr std::size_t READ_PER_ACTIVATION = 16 * 4096;

// A request is a few bytes that a fresh socket's buffer takes whole; a compositor that
// takes nothing for this long is not answering the window thread either.
constexpr std::chrono::milliseconds SEND_DEADLINE{250};

} // namespace

CompositorSocket::Opened CompositorSocket::Connect(const std::string& path)
{
    const auto address = UnixSocket::PathAddress(path);
    if (!address)
        return {nullptr, Result::Failure(path + ": not a socket path")};
    // A full backlog counts as nothing listening: the deadline has already passed.
    const UnixSocket::Connected connected = UnixSocket::Connect(*address, UnixSocket::Clock::now());
    if (!connected.result)
        return {nullptr, Result::Failure(path + ": " + connected.result.reason)};
    if (!UnixSocket::PeerIsThisUser(connected.fd)) {
        ::close(connected.fd);
        return {nullptr, Result::Failure(path + ": served by another user")};
    }
    return {std::unique_ptr<CompositorSocket>(new CompositorSocket(connected.fd)), Result::Success()};
}

CompositorSocket::CompositorSocket(int fd) : m_fd(fd) {}

CompositorSocket::~CompositorSocket() { Close(); }

bool CompositorSocket::Send(std::string_view bytes)
{
    return m_fd >= 0 && UnixSocket::SendAll(m_fd, bytes, UnixSocket::Clock::now() + SEND_DEADLINE).result.ok;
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
    if (m_fd < 0)
        return;
    std::string received;
    const UnixSocket::Transfer transfer =
        UnixSocket::Receive(m_fd, received, READ_PER_ACTIVATION, UnixSocket::Clock::now());
    if (transfer.bytes > 0)
        m_OnBytes(received);
    if (transfer.result || transfer.timedOut || m_fd < 0)
        return; // more when the compositor writes; or the listener closed it
    Close();
    m_OnClosed();
}
