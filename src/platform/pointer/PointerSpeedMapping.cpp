// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pointer/PointerSpeedMapping.h"

#include <algorithm>
#include <charconv>
#include <cmath>

// Converts between the 1..20 scale and acceleration speeds, and between those speeds and text,
// with functions that share no state. Speed 15 gives (15 - 10) / 10 = 0.5, and 0.5 gives 15 back.
double AccelSpeedForPointerSpeed(int speed)
{
    const int clamped = std::clamp(speed, POINTER_SPEED_MIN, POINTER_SPEED_MAX);
    return static_cast<double>(clamped - POINTER_SPEED_NEUTRAL) / POINTER_SPEED_NEUTRAL;
}

// An acceleration of -1 comes to 0 and is raised to 1, so reading it and setting the result gives
// -0.9.
int PointerSpeedForAccelSpeed(double accelSpeed)
{
    if (!std::isfinite(accelSpeed))
        return POINTER_SPEED_NEUTRAL;
    // Clamp before converting: a far-off desktop value must not overflow the int.
    const double speed = std::clamp(std::round(accelSpeed * POINTER_SPEED_NEUTRAL) + POINTER_SPEED_NEUTRAL,
                                    double{POINTER_SPEED_MIN}, double{POINTER_SPEED_MAX});
    return static_cast<int>(speed);
}

std::string AccelSpeedText(double accelSpeed)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, accelSpeed).ptr;
    return std::string(text, end);
}

std::optional<double> ParseAccelSpeed(std::string_view text)
{
    double value = 0;
    // from_chars also accepts "nan", which the range test below rejects because comparisons with
    // it are false.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !(value >= -1 && value <= 1))
        return std::nullopt;
    return value;
}
