// SPDX-License-Identifier: GPL-2.0-or-later
// DeviceBackend: what main() installs behind the seams: the real mouse through hidapi
// with the udev monitor, or the simulated mouse with its simulated desktop settings.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "device/hid/DeviceNotifier.h"
#include "seams/MouseTransport.h"
#include "seams/SystemMouseSettings.h"

struct DeviceBackend {
    std::unique_ptr<MouseTransport> transport;
    // Null: use the desktop's own settings (the platform layer's backend).
    std::unique_ptr<SystemMouseSettings> mouseSettings;
    // Owns the device monitor of the real backend; null for the simulated mouse, which
    // is its own notifier.
    std::unique_ptr<QObject> monitor;
    // The monitor or the simulated mouse: its deviceChanged goes to OnDeviceChange.
    DeviceNotifier* notifier = nullptr;
    // Why the simulated mouse's socket could not be opened (the program then ends).
    // Empty when fine.
    QString error;
};

// Without a value: hidapi + udev. With a value: the simulated mouse; an empty string
// means no control socket, anything else is the socket path to listen on. Call on the
// window thread after the Qt application object exists, and keep the result for the
// life of the process (worker threads block in its reads).
DeviceBackend CreateDeviceBackend(std::optional<std::string> simulateSocket);
