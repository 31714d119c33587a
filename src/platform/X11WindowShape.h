// SPDX-License-Identifier: GPL-2.0-or-later
// A window's shape on the X server of Qt's xcb platform, in the server's own pixels. The
// toolkit's mask is in its scaled coordinates and rounds every rectangle on its own, which
// at a fractional scale leaves pixels of the edge off; this sets exactly the pixels asked.
#pragma once

#include <QRect>
#include <vector>

class QWindow;

// Whether the application runs on an X server (Qt's xcb platform).
bool OnX11();

// Whether the X server's screen is drawn by a compositor from each window's own picture:
// a compositing manager runs (it owns _NET_WM_CM_Sn), or the server is Xwayland (it has
// the XWAYLAND extension), whose windows a Wayland compositor draws.
bool X11ScreenComposited();

// Sets the bounding (and so the input) shape of the window's native X window to rects,
// in device pixels from the window's top-left corner. False when there is no X server,
// no native window yet or no shape extension; nothing changes then.
bool SetX11WindowShape(const QWindow& window, const std::vector<QRect>& rects);
