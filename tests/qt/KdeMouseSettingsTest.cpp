// SPDX-License-Identifier: GPL-2.0-or-later
// The KDE backend against a small fake of KWin's input-device service, served on a
// private session bus from a thread of its own (the backend's calls block).
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QThread>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "PrivateDbusSession.h"
#include "TestApplication.h"
#include "platform/pointer/KdeMouseSettings.h"

namespace {

// Drives the KDE backend over a real bus connection and checks the speed it reports, the
// acceleration it writes and the failures it returns. A FakeKWin registers a manager object at
// this path and one object per device below it, such as /org/kde/KWin/InputDevice/event7. Backend
// calls leave through the fixture's client connection and are answered on the fake's thread, while
// the test thread blocks. Afterwards the test looks straight into the fake devices to see what
// arrived, so the values both threads touch are atomics.
const QString DEVICE_PATH = QStringLiteral("/org/kde/KWin/InputDevice");

// One of KWin's input devices with the properties the backend reads and writes.
class FakeInputDevice : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.KWin.InputDevice")
    Q_PROPERTY(QString sysName READ sysName CONSTANT)
    Q_PROPERTY(bool keyboard READ keyboard CONSTANT)
    Q_PROPERTY(bool pointer READ pointer CONSTANT)
    Q_PROPERTY(bool supportsPointerAcceleration READ supportsPointerAcceleration CONSTANT)
    Q_PROPERTY(double pointerAcceleration READ pointerAcceleration WRITE setPointerAcceleration)

public:
    // Describes a device at start-up. The acceleration here is only the starting value; later
    // writes go to m_acceleration and leave this copy unchanged.
    struct Kind {
        QString sysName;
        bool keyboard;
        bool pointer;
        bool supportsAcceleration;
        double acceleration;
    };
    FakeInputDevice(const Kind& kind, const std::atomic<int>& delayMs) : m_kind(kind), m_delayMs(delayMs) {}

    QString sysName() const { return m_kind.sysName; }
    bool keyboard() const { return m_kind.keyboard; }
    // Sleeps on the fake's thread before answering, so a delay above the backend's limit looks
    // like a service that hangs. With a delay of 0 it answers at once.
    bool pointer() const
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(m_delayMs.load()));
        return m_kind.pointer;
    }
    bool supportsPointerAcceleration() const { return m_kind.supportsAcceleration; }
    double pointerAcceleration() const { return m_acceleration.load(); }
    // Counts each call, even one that writes the value already there, so a test can tell an
    // untouched device from one set to the same number.
    void setPointerAcceleration(double value)
    {
        m_acceleration = value;
        ++m_writes;
    }
    int Writes() const { return m_writes.load(); }
    // Stores the starting acceleration without the setter, so Writes() still begins at 0.
    void Init() { m_acceleration = m_kind.acceleration; }

private:
    Kind m_kind;
    // Refers to the owning FakeKWin's delay, so a test can change it for all devices at once while
    // they are being served.
    const std::atomic<int>& m_delayMs;
    std::atomic<double> m_acceleration{0};
    std::atomic<int> m_writes{0};
};

class FakeDeviceManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.KWin.InputDeviceManager")
    Q_PROPERTY(QStringList devicesSysNames READ devicesSysNames CONSTANT)

public:
    explicit FakeDeviceManager(QStringList names) : m_names(std::move(names)) {}
    QStringList devicesSysNames() const { return m_names; }

private:
    QStringList m_names;
};

// KWin's service on the bus, answering from its own thread.
class FakeKWin {
public:
    // Moves the objects to the running thread before registering them, so that no bus call is
    // handled on the test thread, which would deadlock while the backend blocks there.
    FakeKWin(const std::string& address, const std::vector<FakeInputDevice::Kind>& kinds)
    {
        QStringList names;
        for (const auto& kind : kinds) {
            m_devices.push_back(std::make_unique<FakeInputDevice>(kind, delayMs));
            m_devices.back()->Init();
            names << kind.sysName;
        }
        m_manager = std::make_unique<FakeDeviceManager>(names);
        m_thread.start();
        m_manager->moveToThread(&m_thread);
        for (auto& device : m_devices)
            device->moveToThread(&m_thread);
        QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(address), "fake-kwin");
        // The checks short-circuit: once a step fails, ok stays false and the remaining objects
        // are not registered. Tests assert ok before relying on the service.
        ok = bus.isConnected() && bus.registerService(QStringLiteral("org.kde.KWin")) &&
             bus.registerObject(DEVICE_PATH, m_manager.get(), QDBusConnection::ExportAllProperties);
        for (auto& device : m_devices)
            ok = ok && bus.registerObject(DEVICE_PATH + '/' + device->sysName(), device.get(),
                                          QDBusConnection::ExportAllProperties);
    }
    ~FakeKWin()
    {
        // The bus name is dropped first, then the thread is stopped and waited for, so no call is
        // still running in a device when the members are destroyed.
        QDBusConnection::disconnectFromBus("fake-kwin");
        m_thread.quit();
        m_thread.wait();
    }
    FakeInputDevice& Device(std::size_t i) { return *m_devices.at(i); }

    bool ok = false;
    // Declared ahead of m_devices and therefore destroyed after them, since they hold a reference
    // to it.
    std::atomic<int> delayMs{0};

private:
    QThread m_thread;
    std::unique_ptr<FakeDeviceManager> m_manager;
    std::vector<std::unique_ptr<FakeInputDevice>> m_devices;
};

// Two mice, a keyboard and a switch, as a laptop with a USB mouse shows them.
const std::vector<FakeInputDevice::Kind> LAPTOP = {
    {"event4", true, false, false, 0.0},  // keyboard
    {"event7", false, true, true, -0.5},  // touchpad
    {"event12", false, true, true, -0.5}, // USB mouse
    {"event2", false, false, false, 0.0}, // lid switch
};

class KdeMouseSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        // Without a private bus the test is skipped, not failed, and never falls back to the
        // user's session bus.
        if (bus.Address().empty())
            GTEST_SKIP() << "no private bus: " << bus.Error();
        client = QDBusConnection::connectToBus(QString::fromStdString(bus.Address()), "orbax-client");
        ASSERT_TRUE(client.isConnected());
    }
    void TearDown() override { QDBusConnection::disconnectFromBus("orbax-client"); }

    PrivateDbusSession bus;
    // QDBusConnection has no default constructor; this unconnected one only holds the place until
    // SetUp assigns the real one.
    QDBusConnection client{QString()};
};

} // namespace

// The two pairs checked fit speed = 10 + 10 × acceleration: -0.5 reads as 5, and 14 is written as
// 0.4.
TEST_F(KdeMouseSettingsTest, SetPointerSpeed_EveryPointerGetsItAndTheKeyboardIsLeftAlone)
{
    FakeKWin kwin(bus.Address(), LAPTOP);
    ASSERT_TRUE(kwin.ok);
    KdeMouseSettings kde(client);

    int speed = 0;
    ASSERT_TRUE(kde.GetPointerSpeed(speed));
    EXPECT_EQ(speed, 5); // -0.5

    ASSERT_TRUE(kde.SetPointerSpeed(14));
    EXPECT_DOUBLE_EQ(kwin.Device(1).pointerAcceleration(), 0.4);
    EXPECT_DOUBLE_EQ(kwin.Device(2).pointerAcceleration(), 0.4);
    // The lid switch is neither keyboard nor pointer, so picking devices by "not a keyboard" would
    // fail here.
    EXPECT_EQ(kwin.Device(0).Writes(), 0);
    EXPECT_EQ(kwin.Device(3).Writes(), 0);
    ASSERT_TRUE(kde.GetPointerSpeed(speed));
    EXPECT_EQ(speed, 14);

    // The wheel query fails even though the service is up and answering.
    int lines = 0;
    EXPECT_FALSE(kde.GetWheelScrollLines(lines));
}

TEST_F(KdeMouseSettingsTest, GetPointerSpeed_FailsWhereThereIsNothingToSet)
{
    KdeMouseSettings kde(client);
    int speed = 0;
    EXPECT_FALSE(kde.GetPointerSpeed(speed)) << "no KWin on the bus";

    // The same backend object is asked again now that a service exists, with two devices that both
    // report pointer as false.
    FakeKWin keyboardsOnly(bus.Address(), {LAPTOP[0], LAPTOP[3]});
    ASSERT_TRUE(keyboardsOnly.ok);
    EXPECT_FALSE(kde.GetPointerSpeed(speed)) << "no pointer device";
    EXPECT_FALSE(kde.SetPointerSpeed(14));
}

TEST_F(KdeMouseSettingsTest, GetPointerSpeed_AKWinThatDoesNotAnswerIsAFailedGet)
{
    FakeKWin kwin(bus.Address(), LAPTOP);
    ASSERT_TRUE(kwin.ok);
    // Longer than the backend waits, short enough to let the test end soon.
    kwin.delayMs = 4 * KdeMouseSettings::CALL_TIMEOUT_MS;
    KdeMouseSettings kde(client);
    int speed = 0;
    EXPECT_FALSE(kde.GetPointerSpeed(speed));
    // Pointer reads that begin from here on answer at once, so the destructor waits at most for a
    // sleep already under way.
    kwin.delayMs = 0;
}

#include "KdeMouseSettingsTest.moc"
