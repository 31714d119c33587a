// SPDX-License-Identifier: GPL-2.0-or-later
// The desktop session read from the environment (see DesktopSession.h).
#include "platform/session/DesktopSession.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

// Copies environment variables into one plain value and answers questions about it.
// ReadDesktopSession fills each field through EnvironmentValue; ListsDesktop and SessionTypeIs
// then look only at those copies, comparing through SameText. That comparison needs equal lengths
// and folds case byte by byte, as unsigned char because std::tolower is undefined for other
// negative values.
bool SameText(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

bool DesktopSession::ListsDesktop(std::string_view name) const
{
    std::string_view rest = desktops;
    for (;;) {
        const std::size_t colon = rest.find(':');
        // For "ubuntu:GNOME" colon is 6, so "ubuntu" is compared and 7 characters are dropped;
        // then colon is npos, and substr takes the whole remaining "GNOME".
        if (SameText(rest.substr(0, colon), name))
            return true;
        if (colon == std::string_view::npos)
            return false;
        rest.remove_prefix(colon + 1);
    }
}

bool DesktopSession::SessionTypeIs(std::string_view type) const { return SameText(sessionType, type); }

DesktopSession ReadDesktopSession()
{
    DesktopSession session;
    session.desktops = EnvironmentValue("XDG_CURRENT_DESKTOP");
    session.sessionType = EnvironmentValue("XDG_SESSION_TYPE");
    session.waylandDisplay = EnvironmentValue("WAYLAND_DISPLAY");
    session.x11Display = EnvironmentValue("DISPLAY");
    session.runtimeDir = EnvironmentValue("XDG_RUNTIME_DIR");
    session.swaySocket = EnvironmentValue("SWAYSOCK");
    session.hyprlandSignature = EnvironmentValue("HYPRLAND_INSTANCE_SIGNATURE");
    session.qtPlatform = EnvironmentValue("QT_QPA_PLATFORM");
    return session;
}

std::string EnvironmentValue(const char* name)
{
    const char* value = std::getenv(name);
    // A std::string must not be built from null, so an unset variable reads the same as an empty
    // one.
    return value != nullptr ? value : "";
}
