// SPDX-License-Identifier: GPL-2.0-or-later
// The utility's own name on the session bus for the desktops' focus reports (see FocusBusService.h).
#include "platform/focus/FocusBusService.h"

#include <QDBusError>
#include <QDBusPendingCallWatcher>
#include <utility>

namespace {

const QString BUS_DAEMON = QStringLiteral("org.freedesktop.DBus");
const QString BUS_DAEMON_PATH = QStringLiteral("/org/freedesktop/DBus");

QDBusMessage BusDaemonCall(const QString& method, const QVariantList& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(BUS_DAEMON, BUS_DAEMON_PATH, BUS_DAEMON, method);
    call.setArguments(arguments);
    return call;
}

} // namespace

void CallAsync(const QDBusConnection& bus, const QDBusMessage& call, QObject* context,
               std::function<void(const QDBusMessage& reply)> done)
{
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, FOCUS_CALL_TIMEOUT_MS), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, done = std::move(done)] {
        done(watcher->reply());
        watcher->deleteLater();
    });
}

FocusBusService::FocusBusService(const QDBusConnection& bus, QString trustedName, FocusSource::Listener listener,
                                 QObject* parent)
    : QObject(parent), m_bus(bus), m_trustedName(std::move(trustedName)), m_Listener(std::move(listener))
{
}

FocusBusService::~FocusBusService()
{
    if (!m_bPublished)
        return;
    m_bus.unregisterObject(QLatin1String(FOCUS_OBJECT_PATH));
    // Not waited for: the name goes with the connection at the latest.
    m_bus.asyncCall(BusDaemonCall(QStringLiteral("ReleaseName"), {QLatin1String(FOCUS_BUS_NAME)}),
                    FOCUS_CALL_TIMEOUT_MS);
}

bool FocusBusService::Publish(std::string& reason, std::function<void(bool owned, const std::string& why)> ready)
{
    if (!m_bus.isConnected()) {
        reason = "no session bus";
        return false;
    }
    if (!m_bus.registerObject(QLatin1String(FOCUS_OBJECT_PATH), this, QDBusConnection::ExportAllSlots)) {
        reason = "the focus object is taken on this connection";
        return false;
    }
    m_bPublished = true;
    // Not queued: a second utility on this bus must not take over when the first ends.
    constexpr uint DO_NOT_QUEUE = 4;
    constexpr uint PRIMARY_OWNER = 1, ALREADY_OWNER = 4;
    CallAsync(m_bus, BusDaemonCall(QStringLiteral("RequestName"), {QLatin1String(FOCUS_BUS_NAME), DO_NOT_QUEUE}),
              this, [ready = std::move(ready)](const QDBusMessage& reply) {
                  if (reply.type() != QDBusMessage::ReplyMessage)
                      return ready(false, "the session bus did not give the name " + std::string(FOCUS_BUS_NAME) +
                                              ": " + reply.errorMessage().toStdString());
                  const uint answer = reply.arguments().value(0).toUInt();
                  if (answer != PRIMARY_OWNER && answer != ALREADY_OWNER)
                      return ready(false, std::string(FOCUS_BUS_NAME) + " belongs to another program");
                  ready(true, {});
              });
    return true;
}

void FocusBusService::WindowFocused(const QString& appId, const QString& wmClass, const QString& instance)
{
    // The caller is checked against the desktop name's owner of this moment, asked of the
    // bus without waiting; the caller waits for our answer instead.
    setDelayedReply(true);
    const QDBusMessage call = message();
    const FocusedWindow window{instance.toStdString(), wmClass.toStdString(), appId.toStdString()};
    CallAsync(m_bus, BusDaemonCall(QStringLiteral("GetNameOwner"), {m_trustedName}), this,
              [this, call, window](const QDBusMessage& owner) {
                  if (owner.type() != QDBusMessage::ReplyMessage ||
                      owner.arguments().value(0).toString() != call.service()) {
                      m_bus.send(call.createErrorReply(QDBusError::AccessDenied,
                                                       QStringLiteral("only %1 reports the focus").arg(m_trustedName)));
                      return;
                  }
                  m_bus.send(call.createReply());
                  if (m_Listener)
                      m_Listener(window);
              });
}
