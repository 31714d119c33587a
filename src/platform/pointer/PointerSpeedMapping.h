// SPDX-License-Identifier: GPL-2.0-or-later
// The 1..20 pointer speed (10 = neutral) against the desktops' own acceleration speed,
// -1..1 with 0 as the default: libinput's "Accel Speed", GNOME's mouse speed and KWin's
// pointer acceleration all use that range.
#pragma once

#include <optional>
#include <string>
#include <string_view>

inline constexpr int POINTER_SPEED_MIN = 1, POINTER_SPEED_NEUTRAL = 10, POINTER_SPEED_MAX = 20;

// Linear, (s - 10) / 10, so 1..20 gives -0.9..1.0. Speeds outside 1..20 are clamped first.
double AccelSpeedForPointerSpeed(int speed);
// The reverse: rounds and clamps to 1..20; a value that is not a number reads as neutral.
int PointerSpeedForAccelSpeed(double accelSpeed);

// A desktop's own acceleration speed as kept text: the shortest that reads back exactly.
std::string AccelSpeedText(double accelSpeed);
// That text back; nothing for anything but one number in -1..1.
std::optional<double> ParseAccelSpeed(std::string_view text);
