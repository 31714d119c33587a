// SPDX-License-Identifier: GPL-2.0-or-later
// The editing rules of the profile record. They change g_Config in memory only:
// nothing is sent or saved until the caller applies or saves.
#pragma once

#include <cstdint>

#include "config/ProfileConfig.h"

// Stores code in K[slot], then keeps at least one button on the primary click: when
// none is left, K[slot + 1] (or K[5] itself for slot 5) goes back to code 1.
void AssignButtonFunction(int slot, int32_t code);

// Switches a level in or out of the DPI cycle. Switching out the current level moves
// DPI_LEVEL on to the next enabled one; the last enabled level cannot be switched out.
void ToggleDpiLevel(int level);
// Makes an enabled level current; a disabled one is left alone.
void SelectDpiLevel(int level);
void SetDpiStep(int level, int step);

// FIRE_TIME from the fire-time slider: offset x 300 / width, in unsigned arithmetic.
void SetFireTimeFromSlider(unsigned offset, unsigned sliderWidth);
void IncrementFireTime(); // capped at 300
void DecrementFireTime(); // floored at 0

// Flips MACRO_MODE2 and returns the new value. When it turns on, the caller clears
// bRepeat of the selected user macro (hold mode and a repeat count exclude each other).
bool ToggleMacroMode2();
// The selected macro's bRepeat was switched on: hold mode goes off.
void OnMacroRepeatSwitchedOn();

// The mouse switched its USB speed: 3 wraps to 0.
void AdvanceUsbSpeed();
// The step after speed, by the same rule.
uint8_t NextUsbSpeed(uint8_t speed);
// The mouse reported a DPI level: stored, brought into range first.
void StoreReportedDpiLevel(int level);

// Factory values of profile 1. MACRO_MODE2 keeps its value.
void SetBuiltInDefaults();

// Brings every field of a record read from a file into its range, so nothing
// downstream indexes a table out of bounds. The choice per field is documented at
// the definition.
void NormaliseProfile(ProfileConfig& config);
// A DPI level outside 0..3, from a file or the mouse, becomes level 0.
int32_t NormaliseDpiLevel(int32_t level);
// CurConfig as read: a number outside 1..5 (0 when the key or the file is missing)
// becomes profile 1, so the program never loads or saves a section it does not offer.
int32_t NormaliseProfileNumber(int32_t curConfig);
// VER_SEL as read: 0 stays Chinese, any other value is English (1), so every reader of
// the language agrees on it.
int32_t NormaliseLanguage(int32_t verSel);
