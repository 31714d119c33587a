// SPDX-License-Identifier: GPL-2.0-or-later
// Conversion between Windows virtual-key codes (what macro files and the recorder use)
// and HID keyboard usages (what the slots hold and the mouse is sent).
#pragma once

#include <cstdint>

// Mapped pairs convert both ways exactly; every other value, the mouse codes 240..242
// included, comes back unchanged.
uint8_t VirtualKeyToUsage(uint8_t virtualKey);
uint8_t UsageToVirtualKey(uint8_t usage);
