// SPDX-License-Identifier: GPL-2.0-or-later
// Which of Qt's window-system platforms the utility runs on (see QtPlatformChoice.h).
#include "platform/session/QtPlatformChoice.h"

#include <QGuiApplication>
#include <cstdlib>

namespace {

std::string_view Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

} // namespace

std::optional<std::string_view> ChooseQtPlatform(const PlatformEnvironment& environment)
{
    if (environment.platformArgument || !environment.qtPlatform.empty())
        return std::nullopt;
    const bool wayland = !environment.waylandDisplay.empty() || environment.sessionType == "wayland";
    if (!wayland || environment.x11Display.empty())
        return std::nullopt;
    return "xcb";
}

PlatformEnvironment ProcessPlatformEnvironment(bool platformArgument)
{
    return {Variable("WAYLAND_DISPLAY"), Variable("XDG_SESSION_TYPE"), Variable("DISPLAY"),
            Variable("QT_QPA_PLATFORM"), platformArgument};
}

bool OnNativeWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }
