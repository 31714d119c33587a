// SPDX-License-Identifier: GPL-2.0-or-later
// The commands that run without a window and end: print a profile, switch the start with
// the desktop session, apply a profile when no utility runs, edit the application rules. Each returns the process's
// exit code and says what went wrong in one line on stderr.
#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>

#include "app/qt/AppOptions.h"
#include "platform/session/DesktopSession.h"

// --apply-profile to a running utility that waits without the mouse: the profile is
// stored and goes to the mouse on its arrival, which a script may want to tell apart.
inline constexpr int EXIT_STORED_FOR_MOUSE = 3;

// --help, --version, --show-profile, --apply-profile, --autostart, --app-profile: no window.
bool IsOneShotCommand(const AppOptions& options);
// Runs it under a core application object; program is the executable's path.
int RunOneShotCommand(const AppOptions& options, const DesktopSession& session, const QString& program);

// Profile number (1..5), or 0 for the current one, read from the settings; printed on
// stdout.
int ShowProfileCommand(int number);

// The XDG autostart entry: $XDG_CONFIG_HOME/autostart/orbax.desktop (default
// ~/.config/autostart), which starts `program arguments... --hidden --wait-for-mouse`.
std::filesystem::path AutostartEntryPath();
int AutostartCommand(bool on, const QString& program, const QStringList& arguments);

// Sends profile number to the mouse behind the seams and makes it current. Nothing is
// written when no mouse answers.
int ApplyProfileCommand(int number);

// `--app-profile list|set|remove`: through the running utility when one runs, else on
// the settings file; list prints "ID=N" lines on stdout, each id escaped for the terminal
// (EscapedForTerminal).
int AppProfileCommand(const InstanceRequest& request);
