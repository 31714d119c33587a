// SPDX-License-Identifier: GPL-2.0-or-later
// The settings file watched on disk (see SettingsFileWatcher.h).
#include "ui/appprofiles/qt/SettingsFileWatcher.h"

#include <QFileInfo>

SettingsFileWatcher::SettingsFileWatcher(const std::filesystem::path& file, std::function<void()> changed,
                                         QObject* parent)
    : QObject(parent), m_file(QString::fromStdString(file.string())), m_changed(std::move(changed))
{
    m_watcher.addPath(QFileInfo(m_file).absolutePath());
    Arm();
    m_burst.setSingleShot(true);
    m_burst.setInterval(0);
    connect(&m_burst, &QTimer::timeout, this, [this] {
        Arm();
        m_changed();
    });
    // The folder also changes for the macro files and every temporary file of a save:
    // whether config.ini itself changed is for the reader to find out.
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_burst, qOverload<>(&QTimer::start));
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_burst, qOverload<>(&QTimer::start));
}

bool SettingsFileWatcher::WatchesFile() const
{
    return m_watcher.files().contains(m_file);
}

void SettingsFileWatcher::Arm()
{
    // A replaced file is a new one: the old watch went with the old file.
    if (!WatchesFile() && QFileInfo::exists(m_file))
        m_watcher.addPath(m_file);
}
