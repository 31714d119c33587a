// The command line: where the program's files are, whether a simulated mouse stands in
// for the real one, and the one-shot commands that run without a window.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/SystemMouseSettingsChoice.h"

struct AppOptions {
    QString appFolder;           // --app-folder DIR; empty: chosen from where the program is
    bool simulateMouse = false;  // --simulate-mouse[=SOCKET]
    QString simulateSocket;      // the SOCKET of --simulate-mouse=SOCKET, may be empty
    bool simulateAbsent = false; // --sim-absent: the simulated mouse is not plugged in
    bool hidden = false;         // --hidden: start in the tray, window not shown
    // --desktop-settings=auto|gnome|kde|x11|none: whose pointer speed an apply changes.
    DesktopSettings desktopSettings = DesktopSettings::Auto;
    bool platformArgument = false; // Qt's own -platform NAME, left on the command line for Qt

    // One-shot commands; at most one per start.
    bool help = false;               // --help
    bool version = false;            // --version
    int applyProfile = 0;            // --apply-profile N (1..5)
    std::optional<int> showProfile;  // --show-profile [N]: 0 = the current profile
    std::optional<bool> autostart;   // --autostart on|off
};

// Parses the arguments after the program name. Returns nothing and fills error for an
// unknown option, a missing or wrong value, or two commands at once.
std::optional<AppOptions> ParseAppOptions(const QStringList& arguments, QString* error);

// The usage text (--help, and after a wrong command line).
QString AppUsage();
