// SPDX-License-Identifier: GPL-2.0-or-later
// Any macro file: the count stays in the table, and what was loaded saves and loads back
// to the same slots. Any value decodes; an encoded slot decodes to itself.
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzCheck.h"
#include "TempFolder.h"
#include "macros/MacroFile.h"
#include "macros/MacroSlot.h"

namespace {

bool SameSlots(const MacroSlot* a, const MacroSlot* b, int count)
{
    return std::memcmp(a, b, sizeof(MacroSlot) * static_cast<std::size_t>(count)) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // A raw value decodes whatever it holds; a slot's encoding is stable.
    const MacroSlot decoded = DecodeMacroSlot(bytes);
    FUZZ_CHECK(EncodeMacroSlot(DecodeMacroSlot(EncodeMacroSlot(decoded))) == EncodeMacroSlot(decoded));
    FUZZ_CHECK(EncodeMacroSlot(decoded).size() == static_cast<std::size_t>(MACRO_VALUE_CHARS));

    static TempFolder folder;
    const auto file = folder / "Macro_EN.dat";
    TempFolder::Write(file, bytes);
    LoadMacroFile(file, MacroTable::User);
    const int count = g_nMacroCount;
    FUZZ_CHECK(count >= 0 && count <= MAX_USER_MACROS);
    static MacroSlot loaded[MACRO_TABLE_SLOTS];
    std::memcpy(loaded, g_UserMacros, sizeof(loaded));

    if (SaveMacroFile(file)) {
        LoadMacroFile(file, MacroTable::User);
        FUZZ_CHECK(g_nMacroCount == count);
        FUZZ_CHECK(SameSlots(g_UserMacros, loaded, count));
    }
    LoadMacroFile(file, MacroTable::Const);
    FUZZ_CHECK(g_nConstMacroCount >= 0 && g_nConstMacroCount <= MACRO_TABLE_SLOTS);
    return 0;
}
