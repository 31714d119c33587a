// SPDX-License-Identifier: GPL-2.0-or-later
// DesktopSession: what the environment says about the desktop this process runs in,
// read once at start-up into a plain value. Every start-up choice (focus source, pointer
// settings, Qt platform) is a function of it, so each can be tried on any session in a
// test without touching the environment.
#pragma once

#include <string>
#include <string_view>

// Every field defaults to empty, so a value names only what it sets.
struct DesktopSession {
    std::string desktops = {};          // $XDG_CURRENT_DESKTOP: colon-separated names ("ubuntu:GNOME")
    std::string sessionType = {};       // $XDG_SESSION_TYPE ("wayland", "x11", "tty")
    std::string waylandDisplay = {};    // $WAYLAND_DISPLAY
    std::string x11Display = {};        // $DISPLAY (Xwayland in a Wayland session)
    std::string runtimeDir = {};        // $XDG_RUNTIME_DIR
    std::string swaySocket = {};        // $SWAYSOCK
    std::string hyprlandSignature = {}; // $HYPRLAND_INSTANCE_SIGNATURE
    std::string qtPlatform = {};        // $QT_QPA_PLATFORM

    // Whether one entry of desktops is name, without letter case ("gnome" is listed in
    // "ubuntu:GNOME"; "GNOME-Classic" does not list "GNOME").
    bool ListsDesktop(std::string_view name) const;
    // Whether sessionType is type, without letter case ("Wayland" as some distributions
    // write it).
    bool SessionTypeIs(std::string_view type) const;
};

// This process's session, as the environment says now.
DesktopSession ReadDesktopSession();

// The value of an environment variable; empty when it is not set.
std::string EnvironmentValue(const char* name);
