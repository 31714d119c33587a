// SPDX-License-Identifier: GPL-2.0-or-later
// The single instance's socket folder and settings-folder lock (see InstancePlace.h).
#include "app/qt/InstancePlace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char SOCKET_NAME[] = "CZEK_DUrudaApp"; // named after the instance mutex
constexpr std::size_t MAX_PUBLISHED = 4096;

QString SystemReason(const QString& path) { return path + ": " + QString::fromLocal8Bit(std::strerror(errno)); }

QString OwnerText(const struct stat& status) { return QStringLiteral("user id %1").arg(status.st_uid); }

// Makes folder (0700) where missing and checks that it is this user's own folder, not a
// link to one; a folder of ours that others may enter is closed again. Empty when fine.
QString PrepareFolder(const QString& folder)
{
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return QStringLiteral("cannot make ") + SystemReason(folder);
    struct stat status {};
    if (::lstat(native.constData(), &status) != 0)
        return SystemReason(folder);
    if (!S_ISDIR(status.st_mode))
        return folder + QStringLiteral(" is not a folder");
    if (status.st_uid != ::geteuid())
        return folder + QStringLiteral(" belongs to another user (") + OwnerText(status) + ')';
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod(native.constData(), S_IRWXU) != 0)
        return QStringLiteral("cannot make it private: ") + SystemReason(folder);
    return {};
}

} // namespace

QString InstanceSocketPath(QString* error)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString folder = !runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QDir(runtime).exists()
                               ? QDir(runtime).filePath(QStringLiteral("orbax"))
                               : QDir::temp().filePath(QStringLiteral("orbax-%1").arg(::geteuid()));
    const QString why = PrepareFolder(folder);
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return {};
    }
    return QDir(folder).filePath(QLatin1String(SOCKET_NAME));
}

QString InstanceSocketRefusal(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    struct stat status {};
    if (::lstat(QFile::encodeName(folder).constData(), &status) != 0)
        return {}; // nothing there: the connect finds nobody
    if (!S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
        return folder + QStringLiteral(" is not a folder of this user's own");
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    if (!S_ISSOCK(status.st_mode))
        return path + QStringLiteral(" is in the way: it is not a socket");
    if (status.st_uid != ::geteuid())
        return path + QStringLiteral(" is a socket of another user (") + OwnerText(status) + ')';
    return {};
}

std::filesystem::path InstanceLockFile(const std::filesystem::path& settingsFolder)
{
    return settingsFolder / "orbax.lock";
}

InstanceLock::InstanceLock(const std::filesystem::path& file) : m_file(file)
{
    m_fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (m_fd < 0) // a read-only settings folder with a lock file from earlier
        m_fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
}

InstanceLock::~InstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool InstanceLock::TryTake()
{
    if (m_fd < 0)
        return false;
    while (!m_held) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
            m_held = true;
        else if (errno != EINTR)
            break;
    }
    return m_held;
}

void InstanceLock::Release()
{
    if (m_fd >= 0 && m_held)
        ::flock(m_fd, LOCK_UN);
    m_held = false;
}

void InstanceLock::Publish(const QString& socketPath)
{
    if (!m_held)
        return;
    const QByteArray text = QFile::encodeName(socketPath) + '\n';
    // A lock file that cannot be written (read-only folder) only costs a later start with
    // another environment the way here.
    if (::ftruncate(m_fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(m_fd, text.constData(), static_cast<std::size_t>(text.size()), 0);
    }
}

QString InstanceLock::Published() const
{
    if (m_fd < 0)
        return {};
    char buffer[MAX_PUBLISHED];
    const ssize_t n = ::pread(m_fd, buffer, sizeof buffer, 0);
    if (n <= 0)
        return {};
    const QByteArray text(buffer, n);
    const qsizetype end = text.indexOf('\n');
    const QString path = QFile::decodeName(end < 0 ? QByteArray() : text.left(end));
    return QDir::isAbsolutePath(path) ? path : QString();
}
