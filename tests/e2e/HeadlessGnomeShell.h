// SPDX-License-Identifier: GPL-2.0-or-later
// A headless GNOME Shell of the test's own (Wayland, one virtual monitor) with private
// session and system buses and its own home, settings and data folders, so a test meets
// the Shell's extension service and settings as a user's session has them. Ended with the
// object; the folders stay for a next start, which stands in for a new log-in.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/types.h>

#include "TempFolder.h"

class HeadlessGnomeShell {
public:
    HeadlessGnomeShell();
    ~HeadlessGnomeShell();
    HeadlessGnomeShell(const HeadlessGnomeShell&) = delete;
    HeadlessGnomeShell& operator=(const HeadlessGnomeShell&) = delete;

    // Starts the Shell (again); false with Error() saying why (the test skips with it).
    bool Start();
    void Stop();
    const std::string& Error() const { return m_Error; }

    // The session bus the Shell is on, for DBUS_SESSION_BUS_ADDRESS.
    const std::string& BusAddress() const { return m_BusAddress; }
    // Its $XDG_CONFIG_HOME (dconf's database) and the user's extension folder.
    std::filesystem::path ConfigHome() const { return m_Folder.Path() / "config"; }
    std::filesystem::path ExtensionsFolder() const { return m_Folder.Path() / "data" / "gnome-shell" / "extensions"; }

private:
    TempFolder m_Folder;
    pid_t m_pid = -1;
    std::string m_Error;
    std::string m_BusAddress;
};
