// SPDX-License-Identifier: GPL-2.0-or-later
// Which of Qt's window-system platforms the utility runs on (see QtPlatformChoice.h).
#include "platform/session/QtPlatformChoice.h"

#include <QGuiApplication>

std::optional<std::string_view> ChooseQtPlatform(const DesktopSession& session, bool platformArgument)
{
    if (platformArgument || !session.qtPlatform.empty())
        return std::nullopt;
    const bool wayland = !session.waylandDisplay.empty() || session.sessionType == "wayland";
    if (!wayland || session.x11Display.empty())
        return std::nullopt;
    return "xcb";
}

bool OnNativeWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }
