// SPDX-License-Identifier: GPL-2.0-or-later
// Window shapes on the X server (see X11WindowShape.h).
#include "platform/X11WindowShape.h"

#include <QGuiApplication>
#include <QWindow>
#include <string>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

namespace {

// Borrows Qt's own X connection to ask the server about compositing and to set a window's shape.
// The display is null on another Qt platform or before the application object exists, and the
// three public functions then answer false.
Display* QtDisplay()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

} // namespace

bool OnX11() { return QtDisplay() != nullptr; }

bool X11ScreenComposited()
{
    Display* display = QtDisplay();
    if (!display)
        return false;
    int opcode = 0, eventBase = 0, errorBase = 0;
    // The extension alone settles it for Xwayland; the selection is not asked for there.
    if (XQueryExtension(display, "XWAYLAND", &opcode, &eventBase, &errorBase))
        return true;
    const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
    // For screen 0 the name is _NET_WM_CM_S0. The atom is created if absent, and a selection
    // without an owner means no compositor.
    const Atom selection = XInternAtom(display, name.c_str(), False);
    return selection != 0 && XGetSelectionOwner(display, selection) != 0;
}

bool SetX11WindowShape(const QWindow& window, const std::vector<QRect>& rects)
{
    Display* display = QtDisplay();
    int eventBase = 0, errorBase = 0;
    // The handle is checked before winId() is called below, which would otherwise create the
    // native window.
    if (!display || !window.handle() || !XShapeQueryExtension(display, &eventBase, &errorBase))
        return false;
    std::vector<XRectangle> xrects;
    xrects.reserve(rects.size());
    for (const QRect& r : rects) {
        // The protocol's fields are 16 bits: no window is larger.
        if (r.isEmpty() || r.right() > 32767 || r.bottom() > 32767 || r.left() < -32768 || r.top() < -32768)
            continue;
        xrects.push_back({static_cast<short>(r.x()), static_cast<short>(r.y()), static_cast<unsigned short>(r.width()),
                          static_cast<unsigned short>(r.height())});
    }
    // ShapeSet replaces the former shape. With no rectangles left the shape is empty, and nothing
    // of the window shows.
    XShapeCombineRectangles(display, static_cast<::Window>(window.winId()), ShapeBounding, 0, 0, xrects.data(),
                            static_cast<int>(xrects.size()), ShapeSet, Unsorted);
    // Xlib buffers requests; without the flush the new shape could wait for later traffic.
    XFlush(display);
    return true;
}
