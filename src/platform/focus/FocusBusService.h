// SPDX-License-Identifier: GPL-2.0-or-later
// FocusBusService: the utility's own name on the session bus, org.orbax.orbax, where a
// desktop's shell (our GNOME Shell extension, our KWin script) pushes focus changes.
// Only the current owner of that desktop's own name is believed; any other program on
// the bus gets AccessDenied, so it cannot switch the mouse's profile.
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "seams/FocusSource.h"

inline constexpr char FOCUS_BUS_NAME[] = "org.orbax.orbax";
inline constexpr char FOCUS_OBJECT_PATH[] = "/org/orbax/orbax/Focus";
inline constexpr char FOCUS_INTERFACE[] = "org.orbax.orbax.Focus";
// Every call of the desktop sources waits at most this long, as the settings backends do.
inline constexpr int FOCUS_CALL_TIMEOUT_MS = 200;

// Sends call with the focus sources' timeout and hands the reply (or the error, the
// timeout included) to done on context's thread; nothing when context is gone first.
void CallAsync(const QDBusConnection& bus, const QDBusMessage& call, QObject* context,
               std::function<void(const QDBusMessage& reply)> done);

class FocusBusService final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.orbax.orbax.Focus")

public:
    // trustedName: the desktop's own bus name (org.gnome.Shell, org.kde.KWin) whose
    // owner alone may call. The listener runs on this object's thread, once per
    // believed call, in the order the bus delivered the calls.
    FocusBusService(const QDBusConnection& bus, QString trustedName, FocusSource::Listener listener,
                    QObject* parent = nullptr);
    ~FocusBusService() override;

    // Exports the object (false, with the reason, when the path is taken), starts
    // following the trusted name's owner and asks for our name without waiting:
    // ready(true) once it is ours, ready(false, why) otherwise.
    bool Publish(std::string& reason, std::function<void(bool owned, const std::string& why)> ready);

public slots:
    // The desktop's report: app id (Wayland app_id, desktop file or Flatpak id), the
    // WM_CLASS class, and the instance where the desktop has one; any may be empty.
    void WindowFocused(const QString& appId, const QString& wmClass, const QString& instance);

private:
    void FollowTrustedOwner();
    bool Trusted(const QString& sender);
    void AskOwnerNow();
    void LearnOwner(const QDBusMessage& answer);

    QDBusConnection m_bus;
    QString m_trustedName;
    FocusSource::Listener m_Listener;
    bool m_bPublished = false;
    // The trusted name's owner (a unique name, empty while nobody owns it); unset until
    // the bus first told us.
    std::optional<QString> m_owner;
    // The last caller found not to be the owner: its repeated calls cost no lookup.
    QString m_lastRefused;
};
