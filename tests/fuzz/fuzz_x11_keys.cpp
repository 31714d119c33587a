// SPDX-License-Identifier: GPL-2.0-or-later
// The X11 key table on any key symbol: a known symbol gives a virtual key whose usage
// the event list names, the answer never changes between calls, and the keypad test agrees
// with the symbol ranges of the keypad.
#include <cstdint>
#include <cstring>

#include "FuzzCheck.h"
#include "macros/KeyCodes.h"
#include "macros/KeyNames.h"
#include "platform/keyboard/X11KeyTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        uint32_t keysym = 0;
        std::memcpy(&keysym, data + i, 4);
        const uint8_t vk = VirtualKeyFromKeysym(keysym);
        FUZZ_CHECK(vk == VirtualKeyFromKeysym(keysym));
        if (vk != 0)
            FUZZ_CHECK(UsageName(VirtualKeyToUsage(vk)) != "NON-AVAILABLE");
        if (IsKeypadKeysym(keysym))
            FUZZ_CHECK(keysym >= 0xFF80 && keysym <= 0xFFBD);
    }
    return 0;
}
