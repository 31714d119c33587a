// SPDX-License-Identifier: GPL-2.0-or-later
// X11ErrorTrap: Xlib reports protocol errors (a device unplugged between query and
// change, a window closed before we read it) through one process-wide handler whose
// default ends the program; while a trap lives, errors are collected instead.
#pragma once

#include <X11/Xlib.h>

class XErrorTrap {
public:
    explicit XErrorTrap(Display* display);
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;
    // Errors of every request so far.
    bool Failed();

private:
    Display* m_display;
    int (*m_previous)(Display*, XErrorEvent*) = nullptr;
};
