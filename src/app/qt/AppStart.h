// SPDX-License-Identifier: GPL-2.0-or-later
// What every start does before its real work, with a window or without: find the
// folders of settings and product data, and put the real or simulated mouse behind the
// seams.
#pragma once

#include <QString>
#include <memory>
#include <string>

#include "app/qt/AppOptions.h"
#include "device/hid/DeviceBackend.h"
#include "platform/session/DesktopSession.h"

// Where settings and product data are for this start (an installed copy's first start
// seeds the user's settings). False, after one line on stderr, when there is nowhere.
// Files that could not be seeded are said on stderr, and in seedFailure for the window.
bool UseAppFolders(const AppOptions& options, const QString& programFolder, std::string* seedFailure = nullptr);

struct InstalledDevices {
    DeviceBackend backend;
    // The desktop's own settings: without a simulated mouse, or when the command line
    // names a desktop. Null when nothing is to be changed.
    std::unique_ptr<SystemMouseSettings> desktopSettings;
};
// The real mouse (hidapi, udev, the desktop's pointer settings) or the simulated one.
// Keep devices for the life of the process: worker threads read through it. False,
// after saying why on stderr, when the simulated mouse's socket cannot be made.
bool InstallDevices(const AppOptions& options, const DesktopSession& session, InstalledDevices& devices);
// Removes the simulated mouse's console socket: the process ends without destructors.
void CloseDeviceSockets(InstalledDevices& devices);
