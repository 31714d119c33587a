// SPDX-License-Identifier: GPL-2.0-or-later
// Unix-domain sockets of this user on the event loop, and the asking side (see LocalSocket.h).
#include "device/ipc/LocalSocket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "os/UnixSocket.h"

namespace {

using Clock = UnixSocket::Clock;

// Runs non-blocking Unix sockets on the event loop, and a client that waits up to a deadline
// without one. The server accepts until nothing is waiting, queues the connections and announces
// the batch once; its owner then takes them with NextPendingConnection. A connection collects
// received bytes until its owner reads them and holds written bytes until its write notifier finds
// room. Failure, end of stream and a requested disconnect all lead to its Close, after which the
// descriptor is -1 and writes do nothing.
std::optional<UnixSocket::Address> AddressOf(const QByteArray& path)
{
    return UnixSocket::PathAddress(std::string_view(path.constData(), static_cast<std::size_t>(path.size())));
}

QString SystemError(const QString& path, int error) { return path + ": " + QString::fromLocal8Bit(std::strerror(error)); }

// Bytes per activation; a peer that keeps writing cannot hold the event loop.
constexpr std::size_t READ_PER_ACTIVATION = 16 * 4096;

// The client's reads: an answer line usually comes whole in one.
constexpr std::size_t CLIENT_READ = 1024;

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
    // Off until there is output: an idle socket is nearly always writable, so the notifier would
    // fire on every turn of the event loop.
    m_writeNotifier->setEnabled(false);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &LocalConnection::OnReadable);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &LocalConnection::OnWritable);
}

LocalConnection::~LocalConnection()
{
    // -1 means Close has already run. Destroying an open connection closes it without emitting
    // disconnected().
    if (m_fd >= 0)
        ::close(m_fd);
}

QByteArray LocalConnection::ReadLine()
{
    // Without a newline the whole buffer is returned, so a caller that wants complete lines asks
    // CanReadLine first. "ab\ncd" gives "ab\n", and the next call gives "cd".
    const qsizetype end = m_input.indexOf('\n');
    const qsizetype length = end < 0 ? m_input.size() : end + 1;
    QByteArray line = m_input.left(length);
    m_input.remove(0, length);
    return line;
}

QByteArray LocalConnection::ReadAll() { return std::exchange(m_input, QByteArray()); }

void LocalConnection::Write(const QByteArray& bytes)
{
    // Bytes offered after DisconnectWhenWritten are dropped, so the output being drained cannot
    // grow and put off the close.
    if (m_fd < 0 || m_closeWhenWritten || bytes.isEmpty())
        return;
    // Only queued here. The sending, and any close it leads to, happens in OnWritable, so no
    // signal is emitted inside the caller's Write.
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
    std::string received;
    // A deadline of now takes what has already arrived and does not wait for more.
    const UnixSocket::Transfer transfer = UnixSocket::Receive(m_fd, received, READ_PER_ACTIVATION, Clock::now());
    // Timing out only means there is nothing more for the moment. Any other failed result is taken
    // as the end of the connection.
    const bool ended = !transfer.result && !transfer.timedOut;
    // A slot on readyRead may delete this connection; the pointer then turns null and the code
    // below touches no members. Input is delivered before the close, so a last line sent just
    // before the peer left is still seen.
    const QPointer<LocalConnection> alive(this);
    if (transfer.bytes > 0) {
        m_input.append(received.data(), static_cast<qsizetype>(received.size()));
        emit readyRead();
    }
    if (alive && ended)
        Close();
}

void LocalConnection::OnWritable()
{
    // Starts after the part already taken: with 10000 bytes queued and 4096 sent, this pass offers
    // the remaining 5904.
    const std::string_view rest(m_output.constData() + m_outputSent,
                                static_cast<std::size_t>(m_output.size() - m_outputSent));
    const UnixSocket::Transfer transfer = UnixSocket::SendAll(m_fd, rest, Clock::now());
    // Counted before the outcome is looked at, because a pass that timed out may still have sent
    // some bytes. Leaving them out would send them twice.
    m_outputSent += static_cast<qsizetype>(transfer.bytes);
    if (transfer.timedOut)
        return; // the rest when the peer has read some
    if (!transfer.result) {
        Close();
        return;
    }
    // The buffer is dropped as a whole once all of it is out, which saves shifting it after each
    // partial send.
    m_output.clear();
    m_outputSent = 0;
    m_writeNotifier->setEnabled(false);
    if (m_closeWhenWritten)
        Close();
}

void LocalConnection::Close()
{
    // This guard is what keeps disconnected() to a single emission.
    if (m_fd < 0)
        return;
    // Kept but switched off: a notifier may not be deleted inside its own activation.
    m_readNotifier->setEnabled(false);
    m_writeNotifier->setEnabled(false);
    ::close(m_fd);
    m_fd = -1;
    m_output.clear();
    m_outputSent = 0;
    // Emitted last, with the members already settled, since a slot may call back into this object.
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
    // Made absolute so that the destructor finds the same file even if the working directory has
    // changed.
    const QByteArray target = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    if (!AddressOf(target))
        return fail(path + ": too long for a socket path");

    // Bound in a private folder beside the target, made private, then linked into place:
    // nobody else can reach the socket even for a moment, and linking never replaces a
    // file that is already there.
    QByteArray folder = target + ".XXXXXX";
    // mkdtemp creates the folder with access for its owner only and writes the chosen name over
    // the X's, so folder holds the real path from here on.
    if (!::mkdtemp(folder.data()))
        return fail(SystemError(path, errno));
    // This path is 9 bytes longer than the target, 7 for the suffix and 2 for "/s". A target that
    // fits can therefore still fail here: 100 bytes become 109, over Linux's limit of 108.
    const QByteArray bound = folder + "/s";
    const auto boundAddress = AddressOf(bound);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // Holds errno from the failing step, because the cleanup calls below may overwrite it. Linking
    // comes last in the chain, so the target name appears only once the socket is private and
    // listening.
    int failure = 0;
    if (fd < 0)
        failure = errno;
    else if (!boundAddress)
        failure = ENAMETOOLONG;
    else if (::bind(fd, reinterpret_cast<const sockaddr*>(&boundAddress->native), boundAddress->length) != 0 ||
             ::chmod(bound.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, SOMAXCONN) != 0 ||
             ::link(bound.constData(), target.constData()) != 0)
        failure = errno;
    ::unlink(bound.constData());
    ::rmdir(folder.constData());
    // The target is a hard link to the bound socket, so it outlives the removal of the private
    // name. Its device and inode are what the destructor compares.
    struct stat status {};
    if (failure == 0 && ::lstat(target.constData(), &status) != 0)
        failure = errno;
    if (failure != 0) {
        if (fd >= 0)
            ::close(fd);
        return fail(SystemError(path, failure));
    }
    // Members are set only after every step has succeeded, so a failed Listen leaves the server
    // free to try again.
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
    // lstat does not follow links, so a symbolic link to a socket is not taken for one and stays.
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
        // Repeated until accept fails, which empties the backlog in one activation. The descriptor
        // is already non-blocking, so the last call returns instead of waiting.
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            if (OutOfDescriptors(errno))
                PauseAccepting();
            break;
        }
        auto* connection = new LocalConnection(fd, this);
        // A closing connection frees a descriptor, so accepting can go on before the pause has run
        // out.
        connect(connection, &LocalConnection::disconnected, this, &LocalServer::ResumeAccepting);
        m_pending.push_back(connection);
        accepted = true;
    }
    // One signal stands for the whole batch, so a receiver has to call NextPendingConnection until
    // it returns nullptr.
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

// Both the timer and a closing connection may call this during one pause; enabling the notifier
// twice does no harm.
void LocalServer::ResumeAccepting()
{
    if (m_notifier)
        m_notifier->setEnabled(true);
}

// --- LocalClient ---

std::optional<LocalClient> LocalClient::Connect(const QString& path, std::chrono::milliseconds timeout)
{
    const auto address = AddressOf(QFile::encodeName(path));
    if (!address)
        return std::nullopt;
    const UnixSocket::Connected connected = UnixSocket::Connect(*address, Clock::now() + timeout);
    if (!connected.result)
        return std::nullopt;
    return LocalClient(connected.fd);
}

LocalClient::LocalClient(LocalClient&& other) noexcept : m_fd(other.m_fd), m_input(std::move(other.m_input))
{
    // Otherwise both destructors would close the same number, which by then may belong to another
    // file.
    other.m_fd = -1;
}

LocalClient::~LocalClient()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool LocalClient::Send(const std::string& bytes, std::chrono::milliseconds timeout)
{
    return UnixSocket::SendAll(m_fd, bytes, Clock::now() + timeout).result.ok;
}

std::optional<std::string> LocalClient::ReadLine(std::chrono::milliseconds timeout)
{
    // One deadline covers all the reads of this call, so a peer that sends a byte at a time cannot
    // stretch the wait.
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        // The buffer is searched before the socket is read. If "a\nb\n" arrived together, the
        // first call returns "a" and the second returns "b" without any I/O.
        if (const auto end = m_input.find('\n'); end != std::string::npos) {
            std::string line = m_input.substr(0, end);
            m_input.erase(0, end + 1);
            return line;
        }
        // A line the peer sent just before it closed still counts.
        if (UnixSocket::Receive(m_fd, m_input, CLIENT_READ, deadline).bytes == 0)
            return std::nullopt;
    }
}
