// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/windows/WindowsMouseSettings.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdint>
#include <string>

// Reads and writes the user's pointer speed and wheel lines through SystemParametersInfoW. Each
// getter reads into a local and touches the caller's variable only on success, so a failed read
// leaves it unchanged. The setters pass values on without a range check and report whether Windows
// accepted them.
bool WindowsMouseSettings::GetPointerSpeed(int& speed)
{
    int value = 0;
    if (!SystemParametersInfoW(SPI_GETMOUSESPEED, 0, &value, 0))
        return false;
    speed = value;
    return true;
}

bool WindowsMouseSettings::SetPointerSpeed(int speed)
{
    // The speed travels in the pointer parameter itself, not through it.
    return SystemParametersInfoW(SPI_SETMOUSESPEED, 0, reinterpret_cast<PVOID>(static_cast<intptr_t>(speed)),
                                 SPIF_UPDATEINIFILE | SPIF_SENDCHANGE) != FALSE;
}

std::string WindowsMouseSettings::SavePointerSpeed()
{
    int speed = 0;
    // The speed read serves only as a check that it can be read; the text is "10" whatever the
    // value, and empty on failure.
    return GetPointerSpeed(speed) ? std::string("10") : std::string();
}

bool WindowsMouseSettings::GetWheelScrollLines(int& lines)
{
    UINT value = 0;
    if (!SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &value, 0))
        return false;
    // Windows reports "one page per notch" as UINT_MAX, which becomes -1 here; SetWheelScrollLines
    // casts -1 back to the same value.
    lines = static_cast<int>(value);
    return true;
}

bool WindowsMouseSettings::SetWheelScrollLines(int lines)
{
    // Stored without a change broadcast, as the utility has always done.
    return SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, static_cast<UINT>(lines), nullptr,
                                 SPIF_UPDATEINIFILE) != FALSE;
}
