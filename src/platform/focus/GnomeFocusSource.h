// SPDX-License-Identifier: GPL-2.0-or-later
// GnomeFocusSource: the focused window of a GNOME Shell (Wayland) session, pushed by the
// GNOME Shell extension the product ships, to our own bus name. GNOME Shell offers no
// way to ask for the focused window from outside (Eval and Introspect are locked to
// other callers), so the extension has to be enabled; when it is not, the user is told
// once how to.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <string>

#include "platform/focus/FocusBusService.h"
#include "platform/session/SessionBus.h"

// The extension comes in two forms: ES modules for GNOME Shell 45 and later, the older
// form for 43 and 44. A folder holds one form only, so each has its own uuid.
inline constexpr char GNOME_FOCUS_EXTENSION[] = "orbax-focus@orbax.org";
inline constexpr char GNOME_FOCUS_EXTENSION_LEGACY[] = "orbax-focus-legacy@orbax.org";

// The uuid of the form a GNOME Shell of that version ("46.2", "44.beta") runs.
const char* GnomeFocusExtensionFor(const QString& shellVersion);

class GnomeFocusSource final : public QObject, public FocusSource {
public:
    // Its news say whether the extension needs enabling (or GNOME Shell did not answer).
    explicit GnomeFocusSource(const QDBusConnection& bus = SessionBusIfAnswering(), QObject* parent = nullptr);

    bool Start(Listener listener, std::string& reason) override;

private:
    void CheckExtension();
    void CheckExtensionState(const QString& uuid);

    QDBusConnection m_bus;
};
