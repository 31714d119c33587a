// SPDX-License-Identifier: GPL-2.0-or-later
// The applications of an X server (also those of a Wayland desktop running under
// Xwayland): the WM_CLASS of each window the window manager lists in the root window's
// _NET_CLIENT_LIST.
#pragma once

#include <string>
#include <vector>

#include "seams/FocusSource.h"

// displayName empty: $DISPLAY, and nothing at all when it is unset. Empty when the
// display cannot be opened or its window manager keeps no list. Windows without a
// WM_CLASS are left out.
std::vector<FocusedWindow> X11ClientWindows(const std::string& displayName = {});
