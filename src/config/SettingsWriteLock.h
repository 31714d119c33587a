// SPDX-License-Identifier: GPL-2.0-or-later
// SettingsWriteLock: the lock every process of the utility takes around a read-change-write
// of a file in the settings folder (config.ini, the macro files), so a one-shot command,
// a second process and the running utility never interleave their edits and no write
// that reported success is lost. It is an flock on a lock file in that folder: the
// files themselves are replaced by rename at each save, so a lock on them would be left
// behind on the old copy.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

// The folder whose files take the lock: the settings folder (g_strAppFolder).
std::filesystem::path SettingsWriteLockFile(const std::filesystem::path& settingsFolder);

// How long a write waits for another process's write before it gives up and fails. A
// write holds the lock for one file replace; only a stopped or hung process holds it
// for long.
inline constexpr std::chrono::seconds SETTINGS_LOCK_WAIT{10};

class SettingsWriteLock {
public:
    // Takes the lock when file lies in the settings folder, waiting at most limit; any
    // other file (an exported profile, a test's file elsewhere) needs none.
    explicit SettingsWriteLock(const std::filesystem::path& file,
                               std::chrono::milliseconds limit = SETTINGS_LOCK_WAIT);
    ~SettingsWriteLock();
    SettingsWriteLock(const SettingsWriteLock&) = delete;
    SettingsWriteLock& operator=(const SettingsWriteLock&) = delete;

    // False when another process kept the lock past the limit: the write must not start.
    // A lock file that cannot be opened (a read-only folder, where no save can succeed
    // anyway) lets the write go on.
    bool Admitted() const { return m_admitted; }
    // Why not, when not admitted.
    const std::string& Refusal() const { return m_refusal; }

private:
    int m_fd = -1;
    bool m_admitted = true;
    std::string m_refusal;
};
