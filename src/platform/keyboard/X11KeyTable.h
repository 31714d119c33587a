// SPDX-License-Identifier: GPL-2.0-or-later
// X11 key symbols to Windows virtual-key codes: one table, by the key's unshifted symbol
// (punctuation by its place on the US layout), covering every key the event list names.
#pragma once

#include <cstdint>

// 0 for a symbol without a virtual key.
uint8_t VirtualKeyFromKeysym(uint32_t keysym);
// Keypad symbols depend on Num Lock (KP_7 or KP_Home), so the caller takes them as the
// server delivered them rather than unshifted.
bool IsKeypadKeysym(uint32_t keysym);
