// SPDX-License-Identifier: GPL-2.0-or-later
// Enabling the shipped GNOME Shell extension (see GnomeExtensionEnabling.h).
#include "platform/focus/GnomeExtensionEnabling.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>
#include <chrono>
#include <memory>

#include "platform/focus/FocusBusService.h"

namespace {

const QString SHELL_SERVICE = QStringLiteral("org.gnome.Shell");
const QString SHELL_PATH = QStringLiteral("/org/gnome/Shell");
const QString EXTENSIONS_INTERFACE = QStringLiteral("org.gnome.Shell.Extensions");

// GNOME Shell's states of an extension it knows (ENABLED is named ACTIVE from 46 on).
constexpr int STATE_RUNNING = 1;
constexpr int STATE_ERROR = 3;
constexpr int STATE_OUT_OF_DATE = 4;
// The Shell starts a listed extension when it sees the settings change: its state is
// read a few times before the answer.
constexpr int STATE_READS = 20;
constexpr std::chrono::milliseconds STATE_READ_PAUSE{100};

std::string StateText(int state)
{
    switch (state) {
    case STATE_ERROR:
        return "GNOME Shell could not start it (an error in the extension)";
    case STATE_OUT_OF_DATE:
        return "GNOME Shell calls it out of date for this Shell version";
    default:
        return "GNOME Shell left it off (state " + std::to_string(state) +
               "); user extensions may be switched off in the Extensions app";
    }
}

// What the Shell says of uuid: its state, or 0 for an extension it does not know.
void ReadState(const QDBusConnection& bus, const QString& uuid, QObject* context, std::function<void(int)> done)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(SHELL_SERVICE, SHELL_PATH, EXTENSIONS_INTERFACE, QStringLiteral("GetExtensionInfo"));
    call.setArguments({uuid});
    CallAsync(bus, call, context, [done = std::move(done)](const QDBusMessage& reply) {
        QVariantMap info;
        if (const QVariant first = reply.arguments().value(0); first.canConvert<QDBusArgument>())
            info = qdbus_cast<QVariantMap>(first.value<QDBusArgument>());
        done(info.value(QStringLiteral("state")).toInt());
    });
}

struct Watch {
    QDBusConnection bus;
    QString uuid;
    QPointer<QObject> context;
    std::function<void(const GnomeExtensionEnabling&)> done;
    int reads = 0;
};

void WatchState(const std::shared_ptr<Watch>& watch)
{
    if (!watch->context)
        return;
    ReadState(watch->bus, watch->uuid, watch->context, [watch](int state) {
        using Outcome = GnomeExtensionEnabling::Outcome;
        if (state == 0) {
            // Not known to this Shell (or no Shell answers): the list is read at log-in.
            watch->done({Outcome::AfterLogIn});
        } else if (state == STATE_RUNNING) {
            watch->done({Outcome::Running});
        } else if (state == STATE_ERROR || state == STATE_OUT_OF_DATE || ++watch->reads >= STATE_READS) {
            watch->done({Outcome::Failed, StateText(state)});
        } else {
            QTimer::singleShot(STATE_READ_PAUSE, watch->context, [watch] { WatchState(watch); });
        }
    });
}

} // namespace

void EnableGnomeExtension(const QDBusConnection& bus, const QString& uuid, QObject* context,
                          std::function<void(const GnomeExtensionEnabling&)> done, const GnomeExtensionLister& list)
{
    std::string reason;
    if (!list(uuid.toStdString(), reason)) {
        done({GnomeExtensionEnabling::Outcome::Failed, reason});
        return;
    }
    auto watch = std::make_shared<Watch>(Watch{bus, uuid, context, std::move(done)});
    // A Shell that knows the extension starts it now; one that does not answers false.
    QDBusMessage call =
        QDBusMessage::createMethodCall(SHELL_SERVICE, SHELL_PATH, EXTENSIONS_INTERFACE, QStringLiteral("EnableExtension"));
    call.setArguments({uuid});
    CallAsync(bus, call, context, [watch](const QDBusMessage&) { WatchState(watch); });
}
