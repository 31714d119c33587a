// SPDX-License-Identifier: GPL-2.0-or-later
// DesktopNotifications: the desktop's notification bubbles (org.freedesktop.Notifications
// on the session bus), one at a time: each replaces the one shown before.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <optional>
#include <utility>

class DesktopNotifications : public QObject {
public:
    // bus: where the notification service is asked (SessionBusIfAnswering() in the
    // program); a bus that is not connected makes Show do nothing.
    explicit DesktopNotifications(QDBusConnection bus, QObject* parent = nullptr);

    // Shows summary and body (no actions, a short timeout), replacing the notification
    // shown last. Returns at once: the call is asynchronous and the id the service
    // answers with is kept when it comes. While an answer is awaited, the newest text
    // waits for it, so that it can replace. No service, or one that fails, is not an
    // error: nothing is said. The window thread's event loop delivers the answers.
    void Show(const QString& summary, const QString& body);

    // The id of the notification shown last, 0 before the first answer. For tests.
    uint LastId() const { return m_nLastId; }

private:
    void Send(const QString& summary, const QString& body);

    QDBusConnection m_Bus;
    uint m_nLastId = 0;
    bool m_bAwaitingReply = false;
    std::optional<std::pair<QString, QString>> m_Waiting; // newest text held for the answer
};
