// SPDX-License-Identifier: GPL-2.0-or-later
// DeviceNotifier: what tells the window that a HID path appeared or went away. The udev
// monitor and the simulated mouse both are one, so the window connects to either alike.
#pragma once

#include <QObject>
#include <QString>

class DeviceNotifier : public QObject {
    Q_OBJECT
public:
    explicit DeviceNotifier(QObject* parent = nullptr);
    ~DeviceNotifier() override;

signals:
    // Emitted on the notifier's thread (the window thread). path is the one discovery
    // and the transport use, e.g. "/dev/hidraw3" or "sim:feature".
    void deviceChanged(bool arrived, QString path);
};
