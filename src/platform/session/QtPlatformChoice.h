// SPDX-License-Identifier: GPL-2.0-or-later
// Which of Qt's window-system platforms the utility runs on, chosen before the
// application object exists.
#pragma once

#include <optional>
#include <string_view>

// What the choice looks at: the session's variables and whether the command line
// names a platform itself (Qt's -platform option).
struct PlatformEnvironment {
    std::string_view waylandDisplay; // $WAYLAND_DISPLAY
    std::string_view sessionType;    // $XDG_SESSION_TYPE
    std::string_view x11Display;     // $DISPLAY
    std::string_view qtPlatform;     // $QT_QPA_PLATFORM
    bool platformArgument = false;   // -platform NAME on the command line
};

// "xcb" in a Wayland session that offers an X display (Xwayland), when neither
// $QT_QPA_PLATFORM nor -platform names a platform: there the shaped window, the placed
// menus and the keyboard grab of recording work as on X11. Nothing otherwise: Qt's own
// choice (or the user's) stands.
std::optional<std::string_view> ChooseQtPlatform(const PlatformEnvironment& environment);

// This process's session variables.
PlatformEnvironment ProcessPlatformEnvironment(bool platformArgument);

// Whether the running application is on Qt's native Wayland platform, where no client
// may place its windows, grab the keyboard or un-minimise itself.
bool OnNativeWayland();
