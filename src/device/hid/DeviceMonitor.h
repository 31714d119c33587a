// SPDX-License-Identifier: GPL-2.0-or-later
// DeviceMonitor: hidraw nodes appearing and going away, from a libudev monitor, delivered
// on the thread that owns the monitor (the window thread) as deviceChanged signals:
// "add" and "change" are arrivals, "remove" a removal, of the node's path ("/dev/hidraw3").
// Where udev cannot be reached the program runs without these, as it would without a
// mouse to remove.
#pragma once

#include "device/hid/DeviceNotifier.h"

struct udev;
struct udev_monitor;
class QSocketNotifier;

class DeviceMonitor : public DeviceNotifier {
    Q_OBJECT
public:
    explicit DeviceMonitor(QObject* parent = nullptr);
    ~DeviceMonitor() override;

private:
    void OnReadable();

    udev* m_udev = nullptr;
    udev_monitor* m_monitor = nullptr;
    QSocketNotifier* m_notifier = nullptr;
};
