// SPDX-License-Identifier: GPL-2.0-or-later
// The client windows of an X server (see X11WindowList.h).
#include "platform/focus/X11WindowList.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/X11ErrorTrap.h"
#include "platform/focus/X11WindowClass.h"

namespace {

// More windows than a desktop has; the property is read in one request.
constexpr long MAX_CLIENTS = 4096;

std::vector<Window> ClientList(Display* display)
{
    const Atom list = XInternAtom(display, "_NET_CLIENT_LIST", True);
    std::vector<Window> windows;
    if (list == None)
        return windows;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), list, 0, MAX_CLIENTS, False, XA_WINDOW, &type,
                           &format, &count, &after, &data)
            == Success
        && type == XA_WINDOW && format == 32) {
        const auto* ids = reinterpret_cast<const unsigned long*>(data);
        windows.assign(ids, ids + count);
    }
    if (data)
        XFree(data);
    return windows;
}

} // namespace

std::vector<FocusedWindow> X11ClientWindows(const std::string& displayName)
{
    std::vector<FocusedWindow> clients;
    // Xlib reads $DISPLAY for an empty name, and opens nothing when it is unset.
    Display* display = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
    if (!display)
        return clients;
    {
        XErrorTrap trap(display); // a window may close while we read it
        for (const Window window : ClientList(display)) {
            FocusedWindow client;
            if (ReadX11WindowClass(display, window, client, 0))
                clients.push_back(std::move(client));
        }
    }
    XCloseDisplay(display);
    return clients;
}
