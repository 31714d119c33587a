// SPDX-License-Identifier: GPL-2.0-or-later
// The focused window of a GNOME Shell session, from our extension (see GnomeFocusSource.h).
#include "platform/focus/GnomeFocusSource.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>

namespace {

// Receives focus reports over D-Bus and checks that the extension sending them is running in GNOME
// Shell. Start publishes a FocusBusService that passes believed reports to the listener. Once the
// bus name is owned, CheckExtension asks for the Shell's version, which selects a uuid, and
// CheckExtensionState asks for that extension's state. These checks are asynchronous and only
// produce news through Tell; they do not hold back the listener.
const QString SHELL_SERVICE = QStringLiteral("org.gnome.Shell");
const QString SHELL_PATH = QStringLiteral("/org/gnome/Shell");
const QString EXTENSIONS_INTERFACE = QStringLiteral("org.gnome.Shell.Extensions");

// GNOME Shell's state of an enabled, running extension (ENABLED, named ACTIVE from 46 on).
constexpr int EXTENSION_RUNNING = 1;

} // namespace

const char* GnomeFocusExtensionFor(const QString& shellVersion)
{
    bool number = false;
    // Only the part before the first dot counts: "44.beta" gives 44 and the legacy form, "46.2"
    // gives 46 and the current one. An empty or non-numeric version also takes the current form.
    const int major = shellVersion.section('.', 0, 0).toInt(&number);
    return number && major < 45 ? GNOME_FOCUS_EXTENSION_LEGACY : GNOME_FOCUS_EXTENSION;
}

GnomeFocusSource::GnomeFocusSource(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_bus(bus)
{
}

bool GnomeFocusSource::Start(Listener listener, std::string& reason)
{
    auto* service = new FocusBusService(m_bus, SHELL_SERVICE, std::move(listener), this);
    // True means only that the object is exported and the name was asked for. A refused name comes
    // later as Trouble news, when Start has already reported success.
    return service->Publish(reason, [this](bool owned, const std::string& why) {
        if (!owned) {
            Tell({FocusSourceNews::Kind::Trouble, "gnome: " + why});
            return;
        }
        CheckExtension();
    });
}

void GnomeFocusSource::CheckExtension()
{
    // The version decides which of the two forms this Shell runs.
    QDBusMessage call = QDBusMessage::createMethodCall(SHELL_SERVICE, SHELL_PATH,
                                                       QStringLiteral("org.freedesktop.DBus.Properties"),
                                                       QStringLiteral("Get"));
    call.setArguments({EXTENSIONS_INTERFACE, QStringLiteral("ShellVersion")});
    CallAsync(m_bus, call, this, [this](const QDBusMessage& reply) {
        if (reply.type() != QDBusMessage::ReplyMessage) {
            Tell({FocusSourceNews::Kind::Trouble,
                    "gnome: GNOME Shell did not say whether its extension " + std::string(GNOME_FOCUS_EXTENSION) +
                        " is enabled: " + reply.errorMessage().toStdString()});
            return;
        }
        // Properties.Get wraps its value in a D-Bus variant, which makes one more layer to unwrap.
        const QString version = reply.arguments().value(0).value<QDBusVariant>().variant().toString();
        CheckExtensionState(QLatin1String(GnomeFocusExtensionFor(version)));
    });
}

void GnomeFocusSource::CheckExtensionState(const QString& uuid)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(SHELL_SERVICE, SHELL_PATH, EXTENSIONS_INTERFACE, QStringLiteral("GetExtensionInfo"));
    call.setArguments({uuid});
    CallAsync(m_bus, call, this, [this, uuid](const QDBusMessage& reply) {
        if (reply.type() != QDBusMessage::ReplyMessage) {
            Tell({FocusSourceNews::Kind::Trouble, "gnome: GNOME Shell did not say whether its extension " +
                                                        uuid.toStdString() +
                                                        " is enabled: " + reply.errorMessage().toStdString()});
            return;
        }
        // An extension the Shell does not know (installed since the login) has no info.
        QVariantMap info;
        // A D-Bus dictionary arrives still marshalled as a QDBusArgument and has to be cast to a
        // map.
        if (const QVariant first = reply.arguments().value(0); first.canConvert<QDBusArgument>())
            info = qdbus_cast<QVariantMap>(first.value<QDBusArgument>());
        // A missing state reads as 0, so an unknown extension gives the same news as one that is
        // off or failed. The uuid says which form is meant.
        if (info.value(QStringLiteral("state")).toInt() != EXTENSION_RUNNING)
            Tell({FocusSourceNews::Kind::ExtensionNotEnabled, uuid.toStdString()});
    });
}
