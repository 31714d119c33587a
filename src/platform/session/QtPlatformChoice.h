// SPDX-License-Identifier: GPL-2.0-or-later
// Which of Qt's window-system platforms the utility runs on, chosen before the
// application object exists.
#pragma once

#include <optional>
#include <string_view>

#include "platform/session/DesktopSession.h"

// "xcb" in a Wayland session that offers an X display (Xwayland), when neither
// $QT_QPA_PLATFORM nor -platform (platformArgument) names a platform: there the shaped
// window, the placed menus and the keyboard grab of recording work as on X11. Nothing
// otherwise: Qt's own choice (or the user's) stands.
std::optional<std::string_view> ChooseQtPlatform(const DesktopSession& session, bool platformArgument);

// Whether the running application is on Qt's native Wayland platform, where no client
// may place its windows, grab the keyboard or un-minimise itself.
bool OnNativeWayland();
