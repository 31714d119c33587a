// SPDX-License-Identifier: GPL-2.0-or-later
// Starts the desktop's calculator or terminal for the two launch functions of the mouse
// buttons. Programs are started from an argument vector, never through a shell.
#pragma once

#include <QString>
#include <QStringList>

#include "seams/Host.h"

struct ProgramCommand {
    QString program; // a name looked up in PATH, or a path
    QStringList arguments;
};

// The built-in choices, most common desktops first.
QList<ProgramCommand> DefaultProgramCommands(HostProgram program);

// The command to run: the configured command line (split like a shell would split words,
// but never run by one) when it is not blank, else the first built-in choice installed.
// Returns an empty program when nothing fits.
ProgramCommand ResolveProgramCommand(HostProgram program, const QString& configuredCommand);

// Starts the resolved command detached. Returns false when there was nothing to start or
// the start failed.
bool LaunchHostProgram(HostProgram program, const QString& configuredCommand);
