// SPDX-License-Identifier: GPL-2.0-or-later
// ButtonFunctions: which button functions and macro mode the player and the input reader
// carry out. Normally those of the page being edited (g_Config), as they always were;
// while an application's rule has put its profile on the mouse, that profile's, so the
// game's macros and media keys play whatever page is open in the window.
#pragma once

#include <cstdint>

#include "config/ProfileConfig.h"

// The rule's profile is on the mouse: its functions count. Window thread.
void UseRuledButtons(const ProfileConfig& config);
// The user's own is back: the page being edited counts again. Window thread.
void UseEditedButtons();

// The function of button 0..BUTTON_COUNT-1 and whether macros repeat while held, for the
// worker threads.
int32_t ButtonFunction(int button);
bool MacroHoldMode();
