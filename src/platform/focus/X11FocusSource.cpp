// SPDX-License-Identifier: GPL-2.0-or-later
// The focused window of an X server (see X11FocusSource.h).
#include "platform/focus/X11FocusSource.h"

#include <QSocketNotifier>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/X11ErrorTrap.h"
#include "platform/focus/X11WindowClass.h"

namespace {

// Window managers that reparent may name their frame; the client with WM_CLASS is then
// a child a level or two below it.
constexpr int CLIENT_SEARCH_DEPTH = 2;

Window ActiveWindow(Display* display, Atom active)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window window = None;
    if (XGetWindowProperty(display, DefaultRootWindow(display), active, 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &after, &data)
            == Success
        && type == XA_WINDOW && format == 32 && count == 1)
        window = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return window;
}

} // namespace

X11FocusSource::X11FocusSource(std::string displayName, QObject* parent)
    : QObject(parent), m_displayName(std::move(displayName))
{
}

X11FocusSource::~X11FocusSource()
{
    delete m_pNotifier;
    if (m_pDisplay)
        XCloseDisplay(m_pDisplay);
}

bool X11FocusSource::Start(Listener listener, std::string& reason)
{
    m_pDisplay = XOpenDisplay(m_displayName.empty() ? nullptr : m_displayName.c_str());
    if (!m_pDisplay) {
        reason = "no X display to watch";
        return false;
    }
    m_Listener = std::move(listener);
    m_activeAtom = XInternAtom(m_pDisplay, "_NET_ACTIVE_WINDOW", False);
    XSelectInput(m_pDisplay, DefaultRootWindow(m_pDisplay), PropertyChangeMask);
    XFlush(m_pDisplay);
    m_pNotifier = new QSocketNotifier(ConnectionNumber(m_pDisplay), QSocketNotifier::Read);
    connect(m_pNotifier, &QSocketNotifier::activated, this, [this] { ReadEvents(); });
    ReportActiveWindow();
    ReadEvents(); // what arrived while we asked
    return true;
}

void X11FocusSource::ReadEvents()
{
    // Replies read while asking for the window's class may bring events along; they
    // are queued inside Xlib, where the socket no longer shows them: drain them too.
    while (XPending(m_pDisplay) > 0) {
        bool activeChanged = false;
        while (XPending(m_pDisplay) > 0) {
            XEvent event;
            XNextEvent(m_pDisplay, &event);
            // A window manager may leave the property naming a window that was destroyed
            // (openbox 3.6 does): its end is a change of focus too.
            const bool focusedGone = event.type == DestroyNotify && event.xdestroywindow.window == m_watched;
            if (focusedGone)
                m_watched = None;
            activeChanged = activeChanged || focusedGone
                            || (event.type == PropertyNotify && event.xproperty.atom == m_activeAtom);
        }
        if (activeChanged)
            ReportActiveWindow();
    }
}

void X11FocusSource::Watch(unsigned long window)
{
    if (window == m_watched)
        return;
    // Each connection has its own event mask on a window: the application's stays as it is.
    if (m_watched != None)
        XSelectInput(m_pDisplay, m_watched, NoEventMask);
    // Before its class is read, so an end in between is seen either way.
    if (window != None)
        XSelectInput(m_pDisplay, window, StructureNotifyMask);
    m_watched = window;
}

void X11FocusSource::ReportActiveWindow()
{
    FocusedWindow focused;
    {
        XErrorTrap trap(m_pDisplay);
        const Window window = ActiveWindow(m_pDisplay, m_activeAtom);
        Watch(window);
        if (window != None && !ReadX11WindowClass(m_pDisplay, window, focused, CLIENT_SEARCH_DEPTH))
            focused = {};
        if (trap.Failed()) // closed while we read it: the next change will come
            focused = {};
    }
    if (m_bReported && focused == m_Last)
        return;
    m_bReported = true;
    m_Last = focused;
    m_Listener(focused);
}
