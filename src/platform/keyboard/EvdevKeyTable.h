// SPDX-License-Identifier: GPL-2.0-or-later
// Linux input (evdev) key codes to Windows virtual-key codes, by the key's place on the
// US layout: the key a user pressed, whatever symbol Shift or the layout give it.
#pragma once

#include <cstdint>

// 0 for a code without a virtual key. The codes reach the same virtual keys as the X11
// table does from the keys' symbols.
uint8_t VirtualKeyFromEvdev(uint32_t code);
