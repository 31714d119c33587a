// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/ipc/LocalSocket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

bool FillAddress(sockaddr_un& address, const QByteArray& path)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return true;
}

sockaddr* AsSockaddr(sockaddr_un& address) { return reinterpret_cast<sockaddr*>(&address); }

QString SystemError(const QString& path, int error) { return path + ": " + QString::fromLocal8Bit(std::strerror(error)); }

// Waits until fd is ready for events or the deadline passes. A hang-up or an error counts
// as ready: the next read or write reports it.
bool WaitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(left.count()));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

// Reads per activation; a peer that keeps writing cannot hold the event loop.
constexpr int READS_PER_ACTIVATION = 16;

// How long accepting waits after running out of descriptors, when no connection of the
// server closes meanwhile (another part of the program may free one).
constexpr std::chrono::milliseconds ACCEPT_PAUSE{250};

bool OutOfDescriptors(int error) { return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM; }

} // namespace

// --- LocalConnection ---

LocalConnection::LocalConnection(int fd, QObject* parent)
    : QObject(parent), m_fd(fd), m_readNotifier(new QSocketNotifier(fd, QSocketNotifier::Read, this)),
      m_writeNotifier(new QSocketNotifier(fd, QSocketNotifier::Write, this))
{
    m_writeNotifier->setEnabled(false);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &LocalConnection::OnReadable);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &LocalConnection::OnWritable);
}

LocalConnection::~LocalConnection()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QByteArray LocalConnection::ReadLine()
{
    const qsizetype end = m_input.indexOf('\n');
    const qsizetype length = end < 0 ? m_input.size() : end + 1;
    QByteArray line = m_input.left(length);
    m_input.remove(0, length);
    return line;
}

QByteArray LocalConnection::ReadAll() { return std::exchange(m_input, QByteArray()); }

void LocalConnection::Write(const QByteArray& bytes)
{
    if (m_fd < 0 || m_closeWhenWritten || bytes.isEmpty())
        return;
    m_output += bytes;
    m_writeNotifier->setEnabled(true);
}

void LocalConnection::DisconnectWhenWritten()
{
    if (m_fd < 0)
        return;
    m_closeWhenWritten = true;
    m_writeNotifier->setEnabled(true); // a connected socket is writable at once
}

void LocalConnection::OnReadable()
{
    bool received = false, ended = false;
    char buffer[4096];
    for (int i = 0; i < READS_PER_ACTIVATION; ++i) {
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            m_input.append(buffer, n);
            received = true;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        ended = n == 0 || !WouldBlock(errno);
        break;
    }
    const QPointer<LocalConnection> alive(this);
    if (received)
        emit readyRead();
    if (alive && ended)
        Close();
}

void LocalConnection::OnWritable()
{
    while (m_outputSent < m_output.size()) {
        const ssize_t n = ::send(m_fd, m_output.constData() + m_outputSent,
                                 static_cast<std::size_t>(m_output.size() - m_outputSent), MSG_NOSIGNAL);
        if (n > 0) {
            m_outputSent += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && WouldBlock(errno))
            return; // the rest when the peer has read some
        Close();
        return;
    }
    m_output.clear();
    m_outputSent = 0;
    m_writeNotifier->setEnabled(false);
    if (m_closeWhenWritten)
        Close();
}

void LocalConnection::Close()
{
    if (m_fd < 0)
        return;
    // Kept but switched off: a notifier may not be deleted inside its own activation.
    m_readNotifier->setEnabled(false);
    m_writeNotifier->setEnabled(false);
    ::close(m_fd);
    m_fd = -1;
    m_output.clear();
    m_outputSent = 0;
    emit disconnected();
}

// --- LocalServer ---

LocalServer::LocalServer(QObject* parent) : QObject(parent) {}

LocalServer::~LocalServer()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    // The file goes with the server, unless another server has taken its place since.
    struct stat status {};
    if (::lstat(m_path.constData(), &status) == 0 && status.st_dev == m_device && status.st_ino == m_inode)
        ::unlink(m_path.constData());
}

bool LocalServer::Listen(const QString& path, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (m_fd >= 0)
        return fail(path + ": already listening");
    const QByteArray target = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    sockaddr_un address{};
    if (!FillAddress(address, target))
        return fail(path + ": too long for a socket path");

    // Bound in a private folder beside the target, made private, then linked into place:
    // nobody else can reach the socket even for a moment, and linking never replaces a
    // file that is already there.
    QByteArray folder = target + ".XXXXXX";
    if (!::mkdtemp(folder.data()))
        return fail(SystemError(path, errno));
    const QByteArray bound = folder + "/s";
    sockaddr_un boundAddress{};
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    int failure = 0;
    if (fd < 0)
        failure = errno;
    else if (!FillAddress(boundAddress, bound))
        failure = ENAMETOOLONG;
    else if (::bind(fd, AsSockaddr(boundAddress), sizeof boundAddress) != 0 ||
             ::chmod(bound.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, SOMAXCONN) != 0 ||
             ::link(bound.constData(), target.constData()) != 0)
        failure = errno;
    ::unlink(bound.constData());
    ::rmdir(folder.constData());
    struct stat status {};
    if (failure == 0 && ::lstat(target.constData(), &status) != 0)
        failure = errno;
    if (failure != 0) {
        if (fd >= 0)
            ::close(fd);
        return fail(SystemError(path, failure));
    }
    m_fd = fd;
    m_path = target;
    m_device = status.st_dev;
    m_inode = status.st_ino;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &LocalServer::OnAcceptable);
    return true;
}

bool LocalServer::RemoveSocket(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(native.constData(), &status) != 0)
        return errno == ENOENT;
    return S_ISSOCK(status.st_mode) && ::unlink(native.constData()) == 0;
}

LocalConnection* LocalServer::NextPendingConnection()
{
    if (m_pending.empty())
        return nullptr;
    LocalConnection* connection = m_pending.front();
    m_pending.pop_front();
    return connection;
}

void LocalServer::OnAcceptable()
{
    bool accepted = false;
    for (;;) {
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            if (OutOfDescriptors(errno))
                PauseAccepting();
            break;
        }
        auto* connection = new LocalConnection(fd, this);
        connect(connection, &LocalConnection::disconnected, this, &LocalServer::ResumeAccepting);
        m_pending.push_back(connection);
        accepted = true;
    }
    if (accepted)
        emit newConnection();
}

void LocalServer::PauseAccepting()
{
    if (!m_notifier->isEnabled())
        return;
    m_notifier->setEnabled(false);
    QTimer::singleShot(ACCEPT_PAUSE, this, &LocalServer::ResumeAccepting);
}

void LocalServer::ResumeAccepting()
{
    if (m_notifier)
        m_notifier->setEnabled(true);
}

// --- LocalClient ---

std::optional<LocalClient> LocalClient::Connect(const QString& path, std::chrono::milliseconds timeout)
{
    sockaddr_un address{};
    if (!FillAddress(address, QFile::encodeName(path)))
        return std::nullopt;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return std::nullopt;
    LocalClient client(fd);
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (::connect(fd, AsSockaddr(address), sizeof address) == 0)
            return client;
        if (errno == EINTR)
            continue;
        // A full backlog means a busy server, not a missing one: try again until the time is up.
        if (!WouldBlock(errno) || Clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

LocalClient::LocalClient(LocalClient&& other) noexcept : m_fd(other.m_fd), m_input(std::move(other.m_input))
{
    other.m_fd = -1;
}

LocalClient::~LocalClient()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool LocalClient::Send(const std::string& bytes, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && WouldBlock(errno) && WaitFor(m_fd, POLLOUT, deadline))
            continue;
        return false;
    }
    return true;
}

std::optional<std::string> LocalClient::ReadLine(std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (const auto end = m_input.find('\n'); end != std::string::npos) {
            std::string line = m_input.substr(0, end);
            m_input.erase(0, end + 1);
            return line;
        }
        char buffer[1024];
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            m_input.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0 || !WouldBlock(errno) || !WaitFor(m_fd, POLLIN, deadline))
            return std::nullopt;
    }
}
