// SPDX-License-Identifier: GPL-2.0-or-later
// The utility's own name on the session bus for the desktops' focus reports (see FocusBusService.h).
#include "platform/focus/FocusBusService.h"

#include <QDBusError>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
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
    FollowTrustedOwner();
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

void FocusBusService::FollowTrustedOwner()
{
    // The watch goes to the bus before the question and before our name is asked for, so
    // every change after the answer comes as a signal, and no caller can reach our name
    // before the answer is on its way.
    auto* watcher = new QDBusServiceWatcher(m_trustedName, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                m_owner = newOwner;
                m_lastRefused.clear();
            });
    CallAsync(m_bus, BusDaemonCall(QStringLiteral("GetNameOwner"), {m_trustedName}), this,
              [this](const QDBusMessage& answer) {
                  // A signal or a direct question since then knows better.
                  if (!m_owner)
                      LearnOwner(answer);
              });
}

void FocusBusService::LearnOwner(const QDBusMessage& answer)
{
    if (answer.type() == QDBusMessage::ReplyMessage)
        m_owner = answer.arguments().value(0).toString();
    else if (answer.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        m_owner = QString();
}

void FocusBusService::AskOwnerNow()
{
    LearnOwner(m_bus.call(BusDaemonCall(QStringLiteral("GetNameOwner"), {m_trustedName}), QDBus::Block,
                          FOCUS_CALL_TIMEOUT_MS));
}

bool FocusBusService::Trusted(const QString& sender)
{
    if (m_owner && *m_owner == sender)
        return true;
    if (m_owner && sender == m_lastRefused)
        return false;
    // Not the owner we know. The bus queues the owner change to us before it tells the new
    // owner that the name is its own, so a restarted desktop's first call always comes
    // after the news: a caller we do not know is a stranger, or we have no answer yet
    // (a call at the very start). One question to the bus itself, waited for, settles
    // either without letting a later call overtake this one.
    AskOwnerNow();
    if (m_owner && *m_owner == sender)
        return true;
    m_lastRefused = sender;
    return false;
}

void FocusBusService::WindowFocused(const QString& appId, const QString& wmClass, const QString& instance)
{
    // Decided before anything is copied: a stranger's ids, however long, cost nothing more.
    if (!Trusted(message().service())) {
        sendErrorReply(QDBusError::AccessDenied, QStringLiteral("only %1 reports the focus").arg(m_trustedName));
        return;
    }
    if (m_Listener)
        m_Listener({instance.toStdString(), wmClass.toStdString(), appId.toStdString()});
}
