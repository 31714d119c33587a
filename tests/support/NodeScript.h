// SPDX-License-Identifier: GPL-2.0-or-later
// Runs a desktop script we ship (the KWin script, the GNOME Shell extension's report) in
// node, inside a harness that stands in for the desktop's objects, so a test can see the
// calls the script makes. No KWin or GNOME Shell runs here.
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <optional>
#include <string>

// What the program printed; nothing when node is not installed. A program that fails
// prints its error instead, so the test's comparison shows it.
inline std::optional<std::string> RunNode(const std::string& program)
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty())
        return std::nullopt;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(node, {QStringLiteral("-e"), QString::fromStdString(program)});
    process.waitForFinished(30000);
    return process.readAll().toStdString();
}
