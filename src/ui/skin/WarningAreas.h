// SPDX-License-Identifier: GPL-2.0-or-later
// The warning window's table (g_WarningAreas, LBWarning BUTTONPOS 0..2). Only the two
// buttons are hit-tested; all three captions are drawn.
#pragma once

inline constexpr int WARNING_AREA_COUNT = 3;

inline constexpr int WARNING_OK = 0;
inline constexpr int WARNING_CANCEL = 1;
inline constexpr int WARNING_MESSAGE = 2;
