// SPDX-License-Identifier: GPL-2.0-or-later
// The command line: where the program's files are, whether a simulated mouse stands in
// for the real one, and the one-shot commands that run without a window.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "device/InstanceProtocol.h"
#include "platform/focus/FocusSourceChoice.h"
#include "platform/pointer/SystemMouseSettingsChoice.h"

struct AppOptions {
    QString appFolder;           // --app-folder DIR; empty: chosen from where the program is
    bool simulateMouse = false;  // --simulate-mouse[=SOCKET]
    QString simulateSocket;      // the SOCKET of --simulate-mouse=SOCKET, may be empty
    bool simulateAbsent = false; // --sim-absent: the simulated mouse is not plugged in
    bool hidden = false;         // --hidden: start in the tray, window not shown
    // --wait-for-mouse: without the mouse, run and wait for it; its removal does not end
    // the utility (a login item's mode).
    bool waitForMouse = false;
    // --desktop-settings=auto|gnome|kde|x11|none: whose pointer speed an apply changes.
    DesktopSettings desktopSettings = DesktopSettings::Auto;
    // Qt's own options are left in the command line for Qt; these two decide whether a
    // display is there.
    QString qtPlatform; // -platform NAME
    QString qtDisplay;  // -display NAME
    // --focus-source=auto|x11|gnome|kde|sway|hyprland|none: where the focused application is seen.
    FocusSourceKind focusSource = FocusSourceKind::Auto;

    // One-shot commands; at most one per start.
    bool help = false;               // --help
    bool version = false;            // --version
    int applyProfile = 0;            // --apply-profile N (1..5)
    std::optional<int> showProfile;  // --show-profile [N]: 0 = the current profile
    std::optional<bool> autostart;   // --autostart on|off
    // --app-profile list | set ID N | remove ID: a valid rule request.
    std::optional<InstanceRequest> appProfile;
};

// One argument as Qt text, and its bytes back. An argument that is not UTF-8 keeps each
// byte above 0x7F as the lone surrogate U+DC80..U+DCFF, so its bytes come back whole (an
// application id reaches its check as given, not with U+FFFD for the odd bytes).
QString ArgumentText(const char* argument);
std::string ArgumentBytes(const QString& argument);

// Parses the arguments after the program name. Qt's standard options (-platform NAME,
// -display NAME, -style NAME, -reverse...) are skipped: Qt takes them. Returns nothing and
// fills error for an unknown option, a missing or wrong value, or two commands at once.
std::optional<AppOptions> ParseAppOptions(const QStringList& arguments, QString* error);

// The usage text (--help, and after a wrong command line).
QString AppUsage();
