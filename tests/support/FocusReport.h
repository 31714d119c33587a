// SPDX-License-Identifier: GPL-2.0-or-later
// One focus report to the utility's bus name, as the GNOME Shell extension and the KWin
// script send it, from a test's own connection; the reply or the error.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

#include "TestApplication.h"
#include "platform/focus/FocusBusService.h"

inline QDBusMessage SendFocusReport(const QDBusConnection& from, const QString& appId, const QString& wmClass,
                                    const QString& instance)
{
    QDBusMessage call = QDBusMessage::createMethodCall(FOCUS_BUS_NAME, FOCUS_OBJECT_PATH, FOCUS_INTERFACE,
                                                       QStringLiteral("WindowFocused"));
    call.setArguments({appId, wmClass, instance});
    QDBusPendingCallWatcher watcher(from.asyncCall(call, 5000));
    SpinUntil([&] { return watcher.isFinished(); });
    return watcher.reply();
}
