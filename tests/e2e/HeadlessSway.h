// SPDX-License-Identifier: GPL-2.0-or-later
// A headless Wayland compositor of the test's own: sway on wlroots' headless backend,
// with Xwayland, one output, a plain background colour, and windows floating where
// sway puts them. It gives what a test needs of a desktop: the windows it shows (its
// IPC tree), a picture of the screen (grim) and input (see WaylandUser). Ended with
// the object.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>

#include "TempFolder.h"

class HeadlessSway {
public:
    static constexpr int WIDTH = 1280;
    static constexpr int HEIGHT = 1024;
    static constexpr QRgb BACKGROUND = qRgb(0x20, 0xA0, 0x60);

    HeadlessSway();
    ~HeadlessSway();
    HeadlessSway(const HeadlessSway&) = delete;
    HeadlessSway& operator=(const HeadlessSway&) = delete;

    // Empty when the compositor runs; else why it does not (the test skips with it).
    const std::string& Error() const { return m_Error; }
    std::string WaylandSocket() const; // an absolute path, for WAYLAND_DISPLAY
    const std::string& XDisplay() const { return m_XDisplay; } // Xwayland's, for DISPLAY
    const std::string& IpcSocket() const { return m_SwaySocket; } // for SWAYSOCK

    // The content of the window with this title while sway shows it on the workspace
    // (not put away in the scratchpad), in screen coordinates.
    std::optional<QRect> VisibleWindow(const QString& title);
    std::optional<QRect> WaitForWindow(const QString& title, std::chrono::milliseconds timeout);
    // A sway command (swaymsg), for the window with this title; true when sway did it.
    bool Command(const QString& command);
    bool WindowCommand(const QString& title, const QString& command);
    // The whole output; a null image when grim fails.
    QImage Screenshot();
    // Ends the compositor at once, as a crash does (its clients lose their connection).
    void Kill();
    // XDG_RUNTIME_DIR of the session, for clients started by the test.
    std::string RuntimeDir() const;

private:
    QByteArray Run(const QString& program, const QStringList& arguments, bool* ok = nullptr);

    TempFolder m_Folder;
    pid_t m_pid = -1;
    std::string m_Error;
    std::string m_XDisplay;
    std::string m_SwaySocket;
    std::string m_WaylandName;
};
