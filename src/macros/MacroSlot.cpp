// SPDX-License-Identifier: GPL-2.0-or-later
#include "macros/MacroSlot.h"

// Static storage starts out zeroed, so before any load each slot is empty: no name, no events,
// count 0.
MacroSlot g_UserMacros[MACRO_TABLE_SLOTS];
MacroSlot g_ConstMacros[MACRO_TABLE_SLOTS];
int16_t g_nMacroCount = 0;
int32_t g_nCurMacro = 0;
int16_t g_nConstMacroCount = 0;
std::filesystem::path g_strMacroFile;

namespace {
std::mutex& TableMutex()
{
    // Built on the first call, so a lock taken during another file's static initialisation already
    // finds a working mutex.
    static std::mutex mutex;
    return mutex;
}

MacroSlot CopySlot(const MacroSlot (&table)[MACRO_TABLE_SLOTS], int slot)
{
    if (slot < 0 || slot >= MACRO_TABLE_SLOTS)
        return MacroSlot{};
    // The returned copy is finished before the guard is destroyed, so the whole read happens under
    // the lock.
    MacroTableGuard guard = LockMacroTables();
    return table[slot];
}
} // namespace

// The mutex is not recursive: a thread that still holds a guard must not call the Copy functions
// or ResetMacroTables, or it blocks on itself.
MacroTableGuard LockMacroTables() { return MacroTableGuard(TableMutex()); }

MacroSlot CopyUserMacro(int slot) { return CopySlot(g_UserMacros, slot); }
MacroSlot CopyConstMacro(int slot) { return CopySlot(g_ConstMacros, slot); }

void ResetMacroTables()
{
    MacroTableGuard guard = LockMacroTables();
    for (MacroSlot& slot : g_UserMacros)
        slot = MacroSlot{};
    for (MacroSlot& slot : g_ConstMacros)
        slot = MacroSlot{};
    g_nMacroCount = 0;
    g_nCurMacro = 0;
    g_nConstMacroCount = 0;
    g_strMacroFile.clear();
}
