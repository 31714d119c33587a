// SPDX-License-Identifier: GPL-2.0-or-later
// The advanced table (m_AdvancedAreas, skin_advance BUTTONPOS 0..51): the index of
// every area that has a role. All 52 captions are drawn; indices not named here are
// decoration.
#pragma once

inline constexpr int ADVANCED_AREA_COUNT = 52;

inline constexpr int ADVANCED_IMPORT_MACROS = 0;
inline constexpr int ADVANCED_EXPORT_MACROS = 1;
inline constexpr int ADVANCED_ADD_MACRO = 2;
inline constexpr int ADVANCED_DELETE_MACRO = 3;
inline constexpr int ADVANCED_RECORD = 4; // its caption shows the recording state
inline constexpr int ADVANCED_SET_REPEAT = 5;
inline constexpr int ADVANCED_REPEAT_SWITCH = 6; // of the selected macro
inline constexpr int ADVANCED_MACRO_MODE2 = 7;
inline constexpr int ADVANCED_DPI_SPEED_FIRST = 8;    // DPI_SPEED s is area 8 + s
inline constexpr int ADVANCED_WHEEL_SPEED_FIRST = 18; // WHEEL_SPEED s is area 18 + s
inline constexpr int ADVANCED_SPEED_STEPS = 10;
inline constexpr int ADVANCED_FIRE_TIME_TRACK = 30;
inline constexpr int ADVANCED_FIRE_TIME_PLUS = 31;
inline constexpr int ADVANCED_FIRE_TIME_MINUS = 32;
inline constexpr int ADVANCED_FIRE_TIME_TEXT = 33;
inline constexpr int ADVANCED_RECORD_NOTE = 35; // how to record; on Wayland it says whose keys count
inline constexpr int ADVANCED_KEY_DOWNS = 43; // counts of the recording's presses
inline constexpr int ADVANCED_KEY_UPS = 44;   // and releases

// 34..37 are decoration that is hit-tested all the same.
inline constexpr int ADVANCED_LAST_HIT = 37;
