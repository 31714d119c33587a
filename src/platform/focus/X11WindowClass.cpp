// SPDX-License-Identifier: GPL-2.0-or-later
// The WM_CLASS of an X window (see X11WindowClass.h).
#include "platform/focus/X11WindowClass.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// Looks for WM_CLASS on the window itself, then depth-first through its children, each level
// passing on one less depth; the first window that has it fills out and ends the search. With
// depth 0 only the window itself is asked.
bool ReadX11WindowClass(Display* display, Window window, FocusedWindow& out, int depth)
{
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint) != 0) {
        out.instance = hint.res_name ? hint.res_name : "";
        out.className = hint.res_class ? hint.res_class : "";
        // XGetClassHint allocates both strings for the caller, so they are freed once copied into
        // out.
        XFree(hint.res_name);
        XFree(hint.res_class);
        return true;
    }
    if (depth == 0)
        return false;
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0)
        return false;
    bool found = false;
    for (unsigned int i = 0; i < count && !found; ++i)
        found = ReadX11WindowClass(display, children[i], out, depth - 1);
    if (children)
        XFree(children);
    return found;
}
