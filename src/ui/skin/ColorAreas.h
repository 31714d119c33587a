// SPDX-License-Identifier: GPL-2.0-or-later
// The colour table (m_ColorAreas, skin_color BUTTONPOS 0..12): the index of every area
// that has a role. All 13 captions are drawn; indices not named here are decoration.
#pragma once

inline constexpr int COLOR_AREA_COUNT = 13;

inline constexpr int COLOR_LED_MODE_COUNT = 4; // LED_STATUS m is area m
inline constexpr int COLOR_DPI_VALUE = 9;      // its caption is the current level's DPI
inline constexpr int COLOR_LED_PREVIEW = 11;

// 4 is decoration that is hit-tested all the same.
inline constexpr int COLOR_LAST_HIT = 4;
