// SPDX-License-Identifier: GPL-2.0-or-later
// Whether an X display can be reached (see X11Display.h).
#include "platform/X11Display.h"

#include <X11/Xlib.h>

bool X11DisplayOpens(const std::string& name)
{
    Display* display = XOpenDisplay(name.empty() ? nullptr : name.c_str());
    if (display == nullptr)
        return false;
    XCloseDisplay(display);
    return true;
}
