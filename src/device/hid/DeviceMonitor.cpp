// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/hid/DeviceMonitor.h"

#include <libudev.h>

#include <QSocketNotifier>
#include <cstring>

DeviceMonitor::DeviceMonitor(QObject* parent) : DeviceNotifier(parent)
{
    m_udev = udev_new();
    if (!m_udev)
        return;
    // The "udev" source delivers events after the udev rules have run, so a new node already has
    // its permissions when it is announced.
    m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    if (!m_monitor || udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(m_monitor) < 0) {
        // From here m_notifier stays null and no signal is ever emitted; the destructor copes with
        // this half-built state.
        qWarning("Device monitor unavailable: removal of the mouse will not be noticed");
        return;
    }
    m_notifier = new QSocketNotifier(udev_monitor_get_fd(m_monitor), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &DeviceMonitor::OnReadable);
}

DeviceMonitor::~DeviceMonitor()
{
    // The notifier goes first because releasing the monitor closes the descriptor it watches. Left
    // to the QObject parent, it would be deleted only after that.
    delete m_notifier;
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    if (m_udev)
        udev_unref(m_udev);
}

void DeviceMonitor::OnReadable()
{
    // Takes one event per call; the notifier fires again while more are waiting.
    udev_device* device = udev_monitor_receive_device(m_monitor);
    if (!device)
        return;
    const char* action = udev_device_get_action(device);
    const char* devnode = udev_device_get_devnode(device);
    if (action && devnode) {
        // A "change" (udevadm trigger, a rule applied later) may have made a node that
        // was refused accessible: to discovery it is an arrival.
        if (std::strcmp(action, "add") == 0 || std::strcmp(action, "change") == 0)
            emit deviceChanged(true, QString::fromUtf8(devnode));
        else if (std::strcmp(action, "remove") == 0)
            emit deviceChanged(false, QString::fromUtf8(devnode));
    }
    // action and devnode belong to the device, so it is released only after the signals are
    // emitted.
    udev_device_unref(device);
}
