// SPDX-License-Identifier: GPL-2.0-or-later
// Messages recorded from a real sway (tests/qt/golden/sway), and the windows they name.
#pragma once

#include <string>

#include "TempFolder.h"
#include "seams/FocusSource.h"

inline std::string Recorded(const char* name)
{
    return TempFolder::Read(std::string(ORBAX_SOURCE_DIR "/tests/qt/golden/sway/") + name);
}

// The Proton game of the recordings, an Xwayland window.
inline const FocusedWindow RECORDED_GAME{"game.exe", "steam_app_1234", ""};
