// SPDX-License-Identifier: GPL-2.0-or-later
// Where the single-instance socket lives, and the lock that ties the running utility to
// its settings folder. The socket is in $XDG_RUNTIME_DIR/orbax/, or without that variable
// in a folder of the user's own in the temporary folder (0700, owner checked, as Qt's
// runtime location is): a folder or socket another user made there is refused, never
// obeyed. The lock is an flock on a file in the settings folder, taken before the socket
// is made, so two starts on one settings folder can never both win, and a dead holder
// never blocks (the kernel drops its lock).
#pragma once

#include <QString>
#include <filesystem>

// The socket's path, with its folder made (0700) where missing; empty, with the reason in
// error, when the folder is not a folder of this user's own.
QString InstanceSocketPath(QString* error);

// Whether path may be used as this user's instance socket: empty when nothing is there or
// a socket of this user is; otherwise why not (another user's socket, a file, a folder).
QString InstanceSocketRefusal(const QString& path);

class InstanceLock {
public:
    // Opens (creating) the lock file; not locked yet.
    explicit InstanceLock(const std::filesystem::path& file);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when the file could not be opened: there is nothing to lock.
    bool Usable() const { return m_fd >= 0; }
    const std::filesystem::path& File() const { return m_file; }

    // Takes the lock without waiting; true when this process holds it now. Held until
    // the process ends (the descriptor is not inherited by programs it starts).
    bool TryTake();
    // Lets it go at once (a one-shot command only looks).
    void Release();

    // The holder leaves its socket's path in the file, so a later start finds it whatever
    // its own environment says.
    void Publish(const QString& socketPath);
    QString Published() const;

private:
    std::filesystem::path m_file;
    int m_fd = -1;
    bool m_held = false;
};

// The lock file of a settings folder.
std::filesystem::path InstanceLockFile(const std::filesystem::path& settingsFolder);
