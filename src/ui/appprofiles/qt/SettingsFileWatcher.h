// SPDX-License-Identifier: GPL-2.0-or-later
// SettingsFileWatcher: tells when the settings file may have changed on disk, by our
// saves or from outside, without polling. Saves replace the file (a new file renamed over
// it), which ends a watch on the file itself, so its folder is watched too and the file's
// watch is set again after each replace.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <filesystem>
#include <functional>

class SettingsFileWatcher : public QObject {
    Q_OBJECT
public:
    // changed runs on this thread once per burst of news (a save is a new file and a
    // rename), after the events of the moment are handled.
    SettingsFileWatcher(const std::filesystem::path& file, std::function<void()> changed, QObject* parent);

    // The file is watched now (it exists); false while only its folder is.
    bool WatchesFile() const;

private:
    void Arm();

    QString m_file;
    std::function<void()> m_changed;
    QFileSystemWatcher m_watcher;
    QTimer m_burst;
};
