// SPDX-License-Identifier: GPL-2.0-or-later
// Whether an X display can be reached, asked before Qt is started on it.
#pragma once

#include <string>

// Opens and closes a connection to name (empty: $DISPLAY). False when there is no such
// display or it refuses us.
bool X11DisplayOpens(const std::string& name);
