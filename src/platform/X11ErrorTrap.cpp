// SPDX-License-Identifier: GPL-2.0-or-later
// Collecting Xlib protocol errors instead of ending the program (see X11ErrorTrap.h).
#include "platform/X11ErrorTrap.h"

#include <atomic>

namespace {

std::atomic<bool> xErrorSeen{false};
int NoteXError(Display*, XErrorEvent*)
{
    xErrorSeen = true;
    return 0;
}

} // namespace

XErrorTrap::XErrorTrap(Display* display) : m_display(display)
{
    XSync(m_display, False);
    xErrorSeen = false;
    m_previous = XSetErrorHandler(NoteXError);
}

XErrorTrap::~XErrorTrap()
{
    XSync(m_display, False);
    XSetErrorHandler(m_previous);
}

bool XErrorTrap::Failed()
{
    XSync(m_display, False);
    return xErrorSeen;
}
