// SPDX-License-Identifier: GPL-2.0-or-later
// FakeNotificationService: org.freedesktop.Notifications on a test's private session
// bus, answering Notify from a thread of its own (so a test may block in any way while
// the utility calls it) and keeping every call it got. Header only: the Qt test programs
// use it, the Qt-free support library does not.
#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QStringList>
#include <QThread>
#include <QVariantMap>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FakeNotificationService {
public:
    struct Call {
        QString appName;
        uint replacesId = 0;
        QString icon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int timeout = 0;
        uint answeredId = 0; // 0: not answered
    };

    // answer: false leaves every call unanswered, as a hung service does.
    explicit FakeNotificationService(const std::string& address, bool answer = true) : m_object(*this, answer)
    {
        m_thread.start();
        m_object.moveToThread(&m_thread);
        m_name = QStringLiteral("fake-notifications-%1").arg(reinterpret_cast<quintptr>(this));
        QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(address), m_name);
        ok = bus.isConnected() && bus.registerService(QStringLiteral("org.freedesktop.Notifications")) &&
             bus.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"), &m_object);
    }
    ~FakeNotificationService()
    {
        QDBusConnection::disconnectFromBus(m_name);
        m_thread.quit();
        m_thread.wait();
    }

    std::vector<Call> Calls()
    {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    // Waits (without an event loop: the service has its own thread) until count calls came.
    bool WaitForCalls(std::size_t count, std::chrono::milliseconds timeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (Calls().size() < count) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    bool ok = false;

private:
    class Object : public QDBusVirtualObject {
    public:
        Object(FakeNotificationService& owner, bool answer) : m_owner(owner), m_bAnswer(answer) {}
        QString introspect(const QString&) const override { return {}; }
        bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
        {
            const QVariantList a = message.arguments();
            if (message.member() != QLatin1String("Notify") || message.signature() != QLatin1String("susssasa{sv}i")) {
                connection.send(message.createErrorReply(QDBusError::UnknownMethod, message.member()));
                return true;
            }
            Call call{a[0].toString(), a[1].toUInt(), a[2].toString(), a[3].toString(), a[4].toString(),
                      a[5].toStringList(), qdbus_cast<QVariantMap>(a[6]), a[7].toInt(), 0};
            // Ids as a real service hands them out: a new one, or the one replaced.
            if (m_bAnswer)
                call.answeredId = call.replacesId != 0 ? call.replacesId : ++m_nNextId;
            {
                std::lock_guard lock(m_owner.m_mutex);
                m_owner.m_calls.push_back(call);
            }
            if (m_bAnswer)
                connection.send(message.createReply(QVariant::fromValue(call.answeredId)));
            return true;
        }

    private:
        FakeNotificationService& m_owner;
        bool m_bAnswer;
        uint m_nNextId = 40;
    };

    QThread m_thread;
    Object m_object;
    QString m_name;
    std::mutex m_mutex;
    std::vector<Call> m_calls;
};
