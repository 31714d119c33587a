// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/hid/DeviceBackend.h"

#include "device/hid/DeviceMonitor.h"
#include "device/hid/HidapiTransport.h"
#include "device/sim/SimulatedMouse.h"

DeviceBackend CreateDeviceBackend(std::optional<std::string> simulateSocket)
{
    DeviceBackend backend;
    if (!simulateSocket) {
        backend.transport = std::make_unique<HidapiTransport>();
        auto monitor = std::make_unique<DeviceMonitor>();
        // The raw pointer is taken before the move empties the local; it stays valid as long as
        // backend.monitor owns the object.
        backend.notifier = monitor.get();
        backend.monitor = std::move(monitor);
        return backend;
    }
    auto mouse = std::make_unique<SimulatedMouse>();
    if (!simulateSocket->empty())
        mouse->Listen(QString::fromStdString(*simulateSocket), &backend.error);
    // A failed Listen does not stop here: the backend is still built in full, and the caller
    // learns of it from error.
    backend.mouseSettings = std::make_unique<SimulatedMouseSettings>(*mouse);
    backend.notifier = mouse.get();
    backend.transport = std::move(mouse);
    return backend;
}
