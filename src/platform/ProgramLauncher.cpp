// SPDX-License-Identifier: GPL-2.0-or-later
// Starts the desktop's calculator or terminal (see ProgramLauncher.h).
#include "platform/ProgramLauncher.h"

#include <QProcess>
#include <QStandardPaths>

// Turns a choice of program into a detached process: a configured command wins, else the built-in
// candidates are looked up in PATH in list order. An empty program name is how the resolver tells
// the launcher that nothing fits.
QList<ProgramCommand> DefaultProgramCommands(HostProgram program)
{
    if (program == HostProgram::Calculator)
        return {{"gnome-calculator", {}}, {"kcalc", {}}, {"galculator", {}},
                {"mate-calc", {}},        {"xcalc", {}}};
    return {{"x-terminal-emulator", {}}, {"gnome-terminal", {}}, {"konsole", {}},
            {"xfce4-terminal", {}},      {"xterm", {}}};
}

ProgramCommand ResolveProgramCommand(HostProgram program, const QString& configuredCommand)
{
    QStringList words = QProcess::splitCommand(configuredCommand);
    if (!words.isEmpty()) {
        // Braces evaluate left to right, so the arguments are what remains after the first word is
        // taken: "xterm -e top" gives xterm with -e and top.
        ProgramCommand command{words.takeFirst(), words};
        return command;
    }
    for (const ProgramCommand& candidate : DefaultProgramCommands(program)) {
        if (!QStandardPaths::findExecutable(candidate.program).isEmpty())
            return candidate;
    }
    return {};
}

bool LaunchHostProgram(HostProgram program, const QString& configuredCommand)
{
    const ProgramCommand command = ResolveProgramCommand(program, configuredCommand);
    if (command.program.isEmpty())
        return false;
    return QProcess::startDetached(command.program, command.arguments);
}
