// SPDX-License-Identifier: GPL-2.0-or-later
// GnomeExtensionEnabling: turning the shipped GNOME Shell extension on for the user, as
// `gnome-extensions enable` would: listed in org.gnome.shell enabled-extensions, which
// every Shell reads at log-in, and started at once by a running Shell that knows it. A
// Shell learns of an extension installed since it started only at the next log-in, and
// then starts it from the list without a second step.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "platform/focus/GnomeEnabledExtensions.h"

struct GnomeExtensionEnabling {
    enum class Outcome { Running, AfterLogIn, Failed };
    Outcome outcome = Outcome::Failed;
    std::string reason = {}; // for Failed
};

using GnomeExtensionLister = std::function<bool(const std::string& uuid, std::string& reason)>;

// Lists the extension (with list), asks the Shell on bus to enable it and watches its
// state for a moment. done is called once, on context's thread, unless context goes first.
void EnableGnomeExtension(const QDBusConnection& bus, const QString& uuid, QObject* context,
                          std::function<void(const GnomeExtensionEnabling&)> done,
                          const GnomeExtensionLister& list = ListGnomeExtensionAsEnabled);
