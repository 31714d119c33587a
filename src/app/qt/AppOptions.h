// The command line: where the program's files are, and whether a simulated mouse
// stands in for the real one.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

struct AppOptions {
    QString appFolder;        // --app-folder DIR; empty: the executable's folder
    bool simulateMouse = false;  // --simulate-mouse[=SOCKET]
    QString simulateSocket;      // the SOCKET of --simulate-mouse=SOCKET, may be empty
    bool simulateAbsent = false; // --sim-absent: the simulated mouse is not plugged in
};

// Parses the arguments after the program name. Returns nothing and fills error for an
// unknown option or a missing value.
std::optional<AppOptions> ParseAppOptions(const QStringList& arguments, QString* error);

// The usage text printed for a wrong command line.
QString AppUsage();
