// SPDX-License-Identifier: GPL-2.0-or-later
// MouseState: what the mouse should have and what it has, in one place. What it should
// have: the user's own configuration (what the user applied last, with what the mouse's
// own DPI and rate switches changed since), or, while an application's rule put its
// profile there (until the next apply), that profile. What it has: the configuration last
// sent, with the switches' changes; unknown before the first send and once the mouse may
// have lost it (a replug, a resume). The worker threads carry out the button functions
// and macro mode of the rule's profile while it is on the mouse, and those of the page
// being edited (g_Config) otherwise, as they always did.
#pragma once

#include <cstdint>
#include <optional>

#include "config/ProfileConfig.h"

// The user's own: the profile applied last (its number then) and its configuration.
struct UsersOwnConfig {
    int32_t profile = 0;
    ProfileConfig config{};
};

// An apply made config (profile) the user's own. Window thread.
void KeepUsersOwnConfig(int32_t profile, const ProfileConfig& config);
// Nothing before the first apply of this run. Any thread.
std::optional<UsersOwnConfig> UsersOwnConfigNow();

// The rule's profile (1..5) is what the mouse should have: its functions count. Window
// thread.
void PutRuleProfileOnMouse(int profile, const ProfileConfig& config);
// The user's own is what the mouse should have (focus left the ruled applications, or
// an apply): the page being edited counts again. Window thread.
void TakeRuleProfileOffMouse();
// The rule's profile on the mouse, or 0 while the user's own is there. Any thread.
int32_t RuleProfileOnMouse();

// The rule's profile while one is on, the user's own otherwise; nothing before the first
// apply. Any thread.
std::optional<ProfileConfig> WantedConfig();

// What the mouse has: the configuration last sent (by an apply or a switch), nothing
// while unknown. Any thread.
std::optional<ProfileConfig> ConfigOnMouse();
void NoteConfigSent(const ProfileConfig& config);
// The mouse may have lost what it had (it was plugged in again, the system slept).
void ForgetConfigOnMouse();

// The mouse's own DPI switch moved it to level, its rate switch to speed: what it has
// and what it should have follow. That is the rule's profile while one is on (and the
// user's own too when the rule names the user's own profile), the user's own otherwise.
// Player thread.
void NoteDpiLevelSwitched(int32_t level);
void NoteUsbSpeedSwitched(uint8_t speed);

// The function of button 0..BUTTON_COUNT-1 and whether macros repeat while held, for the
// worker threads.
int32_t ButtonFunction(int button);
bool MacroHoldMode();

// Back to program start: nothing applied or sent, no rule's profile, its functions
// cleared. For tests.
void ResetMouseState();
