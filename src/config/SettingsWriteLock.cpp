// SPDX-License-Identifier: GPL-2.0-or-later
// The settings folder's write lock (see SettingsWriteLock.h).
#include "config/SettingsWriteLock.h"

#include <algorithm>
#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "config/AppPaths.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// A write holds the lock for a few milliseconds (one fsync): first tries come quickly,
// later ones back off so fifty waiting commands do not spin.
constexpr std::chrono::milliseconds FIRST_RETRY{1};
constexpr std::chrono::milliseconds LONGEST_RETRY{25};

fs::path Canonical(const fs::path& path)
{
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(path, ec);
    return ec ? fs::absolute(path, ec) : canonical;
}

bool InSettingsFolder(const fs::path& file)
{
    return !g_strAppFolder.empty() && Canonical(file).parent_path() == Canonical(g_strAppFolder);
}

} // namespace

fs::path SettingsWriteLockFile(const fs::path& settingsFolder) { return settingsFolder / "orbax-write.lock"; }

SettingsWriteLock::SettingsWriteLock(const fs::path& file, std::chrono::milliseconds limit)
{
    if (!InSettingsFolder(file))
        return;
    const fs::path lockFile = SettingsWriteLockFile(Canonical(g_strAppFolder));
    m_fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (m_fd < 0) // a read-only folder that has a lock file from earlier
        m_fd = ::open(lockFile.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (m_fd < 0)
        return;
    // Polled rather than blocking: a holder that was stopped must not hang the window.
    const auto deadline = Clock::now() + limit;
    std::chrono::milliseconds retry = FIRST_RETRY;
    for (;;) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
            return;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK) // a file system without locks: as before, unlocked
            return;
        if (Clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(retry);
        retry = std::min(retry * 2, LONGEST_RETRY);
    }
    ::close(m_fd);
    m_fd = -1;
    m_admitted = false;
    m_refusal = "another process held " + lockFile.string() + " for more than " + std::to_string(limit.count())
                + " ms; nothing was written";
}

SettingsWriteLock::~SettingsWriteLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // closing the only descriptor lets the lock go
}
