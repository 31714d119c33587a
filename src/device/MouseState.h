// SPDX-License-Identifier: GPL-2.0-or-later
// MouseState: what the mouse has, in one place: the configuration last sent to it, and
// whether an application's rule put its profile there (which one, and so which button
// functions and macro mode the player and the input reader carry out). Normally those of
// the page being edited (g_Config), as they always were; while a rule's profile is on the
// mouse, that profile's, so the game's macros and media keys play whatever page is open
// in the window, and the mouse's own DPI and rate switches are saved into that profile.
#pragma once

#include <cstdint>
#include <optional>

#include "config/ProfileConfig.h"

// The configuration last sent to the mouse (by an apply or an automatic switch); nothing
// before the first. Window thread only.
const std::optional<ProfileConfig>& ConfigOnMouse();
void NoteConfigSent(const ProfileConfig& config);

// The rule's profile (1..5) is on the mouse, or is what the mouse already had: its
// functions count. Window thread.
void PutRuleProfileOnMouse(int profile, const ProfileConfig& config);
// The user's own is back (focus left the ruled applications, or an apply): the page
// being edited counts again. Window thread.
void TakeRuleProfileOffMouse();

// The rule's profile on the mouse, or 0 while the user's own is there. Any thread.
int32_t RuleProfileOnMouse();

// The function of button 0..BUTTON_COUNT-1 and whether macros repeat while held, for the
// worker threads.
int32_t ButtonFunction(int button);
bool MacroHoldMode();

// Back to program start: nothing sent, no rule's profile, its functions cleared. For tests.
void ResetMouseState();
