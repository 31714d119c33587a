// SPDX-License-Identifier: GPL-2.0-or-later
// Whether the window will have a display (see DisplayCheck.h).
#include "app/qt/DisplayCheck.h"

#include <QStringList>

// Works out from options and session values whether Qt will find a display, without opening one
// itself. CurrentDisplayRequest gathers the values, and MissingDisplay goes through the candidate
// platforms until one can draw. X11 is tested through the caller's xOpens; Wayland is judged by
// its display name alone.
DisplayRequest CurrentDisplayRequest(const DesktopSession& session, const QString& platformOption,
                                     const QString& displayOption)
{
    return {platformOption,
            displayOption,
            QString::fromStdString(session.qtPlatform),
            QString::fromStdString(session.x11Display),
            QString::fromStdString(session.waylandDisplay),
            QString::fromStdString(session.sessionType)};
}

std::optional<QString> MissingDisplay(const DisplayRequest& request,
                                      const std::function<bool(const QString&)>& xOpens)
{
    // The option replaces the environment value: "wayland" over "xcb" checks Wayland only.
    const QString platform = request.platformOption.isEmpty() ? request.qtPlatform : request.platformOption;
    // Qt tries a list "a;b" in order; without one, X11, and Wayland first in a Wayland session.
    QStringList names = platform.split(';', Qt::SkipEmptyParts);
    // Also reached for a bare ";". One usable platform is enough, so the order of these two
    // affects only the reason reported.
    if (names.isEmpty()) {
        names << QStringLiteral("xcb");
        if (request.sessionType.compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0)
            names << QStringLiteral("wayland");
    }
    QString reason;
    for (const QString& entry : names) {
        const QString name = entry.section(':', 0, 0); // "xcb:option=value"
        if (name == QLatin1String("xcb")) {
            const QString display = request.displayOption.isEmpty() ? request.display : request.displayOption;
            if (display.isEmpty())
                reason = QStringLiteral("DISPLAY is not set");
            else if (xOpens(display))
                return std::nullopt;
            else
                reason = QStringLiteral("cannot open the X display %1").arg(display);
        } else if (name.startsWith(QLatin1String("wayland"))) {
            if (!request.waylandDisplay.isEmpty())
                return std::nullopt;
            // An X11 reason found earlier is kept, and a later one overwrites this, so X11's is
            // reported in either order.
            if (reason.isEmpty())
                reason = QStringLiteral("WAYLAND_DISPLAY is not set");
        } else {
            return std::nullopt; // offscreen, vnc, eglfs...: Qt's own matter
        }
    }
    // Never empty: names has an entry, and each one that does not return leaves a reason.
    return reason;
}
