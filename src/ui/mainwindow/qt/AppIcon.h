// SPDX-License-Identifier: GPL-2.0-or-later
// The application icon (icon 159) for the window, the tray and the about box: the icon
// theme's `orbax` where it is installed, else the image built into the program.
#pragma once

#include <QIcon>

// The name the package installs the icon under (hicolor, 16 to 256 pixels and SVG).
inline constexpr char APP_ICON_NAME[] = "orbax";

// Themed, the desktop picks the size it draws from every size the theme has (and a
// StatusNotifierItem host gets the name); a build-folder run has only the built-in image.
QIcon LoadAppIcon();
