/*
 * Converts between the integer pointer speed and the desktop's fractional one, where the neutral
 * speed is 0 and one and a half times neutral is 0.5.
 */
#include "platform/PointerSpeedMapping.h"

#include <algorithm>
#include <cmath>

double AccelSpeedForPointerSpeed(int speed)
{
    const int clamped = std::clamp(speed, POINTER_SPEED_MIN, POINTER_SPEED_MAX);
    return static_cast<double>(clamped - POINTER_SPEED_NEUTRAL) / POINTER_SPEED_NEUTRAL;
}

int PointerSpeedForAccelSpeed(double accelSpeed)
{
    // NaN would pass through the clamp and has no defined int value.
    if (!std::isfinite(accelSpeed))
        return POINTER_SPEED_NEUTRAL;
    // Clamp before converting: a far-off desktop value must not overflow the int.
    const double speed = std::clamp(std::round(accelSpeed * POINTER_SPEED_NEUTRAL) + POINTER_SPEED_NEUTRAL,
                                    double{POINTER_SPEED_MIN}, double{POINTER_SPEED_MAX});
    return static_cast<int>(speed);
}
