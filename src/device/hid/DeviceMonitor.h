// DeviceMonitor: hidraw nodes appearing and going away, from a libudev monitor, delivered
// on the thread that owns the monitor (the window thread) as deviceChanged signals.
#pragma once

#include <QObject>
#include <QString>

struct udev;
struct udev_monitor;
class QSocketNotifier;

class DeviceMonitor : public QObject {
    Q_OBJECT
public:
    explicit DeviceMonitor(QObject* parent = nullptr);
    ~DeviceMonitor() override;

    // False when udev could not be reached; the program then runs without removal
    // notifications, as it would without a mouse to remove.
    bool IsWatching() const { return m_notifier != nullptr; }

signals:
    // arrival: true for "add", false for "remove". devnode: e.g. "/dev/hidraw3", the
    // path hidapi and discovery use.
    void deviceChanged(bool arrival, QString devnode);

private:
    void OnReadable();

    udev* m_udev = nullptr;
    udev_monitor* m_monitor = nullptr;
    QSocketNotifier* m_notifier = nullptr;
};
