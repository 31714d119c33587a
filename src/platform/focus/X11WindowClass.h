// SPDX-License-Identifier: GPL-2.0-or-later
// The WM_CLASS of an X window, walking down from a window manager's frame to the client
// window that carries it.
#pragma once

#include "seams/FocusSource.h"

struct _XDisplay;

// Fills out's instance and class; false when neither the window nor a child within
// depth levels has a WM_CLASS. The caller traps X errors (the window may be gone).
bool ReadX11WindowClass(_XDisplay* display, unsigned long window, FocusedWindow& out, int depth);
