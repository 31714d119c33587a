// SPDX-License-Identifier: GPL-2.0-or-later
// The hidden start's line without a notification area (see TrayHostText.h).
#include "ui/mainwindow/TrayHostText.h"

// Puts a hint chosen by desktop, in brackets, into one fixed sentence. The switch names every
// TrayDesktop value and has no default, so a value added without its own case would leave the
// brackets empty.
std::string NoNotificationAreaText(TrayDesktop desktop)
{
    std::string how;
    switch (desktop) {
    case TrayDesktop::Gnome:
        how = "GNOME shows the icon with the AppIndicator extension, package gnome-shell-extension-appindicator";
        break;
    case TrayDesktop::Kde:
        how = "KDE Plasma shows the icon in its System Tray widget, which is not running";
        break;
    case TrayDesktop::Other:
        how = "the icon shows where a tray or a StatusNotifierItem host runs";
        break;
    }
    return "orbax: no notification area for the icon; run orbax again to show the window (" + how + ")\n";
}
