// SPDX-License-Identifier: GPL-2.0-or-later
// Notify calls to the desktop's notification service (see DesktopNotifications.h).
#include "platform/DesktopNotifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace {

const QString SERVICE = QStringLiteral("org.freedesktop.Notifications");
const QString PATH = QStringLiteral("/org/freedesktop/Notifications");
constexpr int EXPIRE_MS = 3000;
// A service the bus starts for this call may take a moment; the window never waits for
// it, only the next notification does (to replace this one).
constexpr int REPLY_DEADLINE_MS = 2000;

} // namespace

DesktopNotifications::DesktopNotifications(QDBusConnection bus, QObject* parent)
    : QObject(parent), m_Bus(std::move(bus))
{
}

void DesktopNotifications::Show(const QString& summary, const QString& body)
{
    if (!m_Bus.isConnected())
        return;
    if (m_bAwaitingReply) {
        m_Waiting.emplace(summary, body);
        return;
    }
    Send(summary, body);
}

void DesktopNotifications::Send(const QString& summary, const QString& body)
{
    QDBusMessage call = QDBusMessage::createMethodCall(SERVICE, PATH, SERVICE, QStringLiteral("Notify"));
    // The desktop entry lets the shell group the bubbles under the utility's name.
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("orbax")}};
    call << QStringLiteral("ORBAX") << m_nLastId << QStringLiteral("orbax") << summary << body << QStringList()
         << hints << EXPIRE_MS;
    m_bAwaitingReply = true;
    auto* watcher = new QDBusPendingCallWatcher(m_Bus.asyncCall(call, REPLY_DEADLINE_MS), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        const QDBusPendingReply<uint> reply = *done;
        if (reply.isValid())
            m_nLastId = reply.value();
        done->deleteLater();
        m_bAwaitingReply = false;
        if (m_Waiting) {
            const auto [summary, body] = *std::exchange(m_Waiting, std::nullopt);
            Send(summary, body);
        }
    });
}
