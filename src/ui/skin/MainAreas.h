// SPDX-License-Identifier: GPL-2.0-or-later
// The main table (m_MainAreas, skin_main BUTTONPOS 0..123): the index of every area
// that has a role. Indices not named here are the skin's decoration: drawn from its
// images, captioned, and (up to the last hit-tested index) hit without effect.
#pragma once

#include "config/ProfileConfig.h"

inline constexpr int MAIN_AREA_COUNT = 124;

// 0..19 act, paint and show their captions on every page, with that page's images.
inline constexpr int SHARED_STRIP_COUNT = 20;
inline constexpr int MAIN_SAVE = 0; // main page only, like import and export
inline constexpr int MAIN_HIDE = 2;
inline constexpr int MAIN_APPLY = 3;
inline constexpr int MAIN_PROFILE_FIRST = 4; // profile n (1..5) is area n + 3
inline constexpr int MAIN_PROFILE_LAST = 8;
inline constexpr int MAIN_TAB_MAIN = 9;
inline constexpr int MAIN_TAB_ADVANCED = 10;
inline constexpr int MAIN_TAB_COLOR = 11;
inline constexpr int MAIN_MINIMISE = 12;
inline constexpr int MAIN_CLOSE = 13;
inline constexpr int MAIN_IMPORT = 14;
inline constexpr int MAIN_EXPORT = 15;
inline constexpr int MAIN_DEFAULTS = 16;
inline constexpr int MAIN_CHINESE = 17;
inline constexpr int MAIN_ENGLISH = 18;
inline constexpr int MAIN_WEB_SITE = 19;

// The main page's own areas.
inline constexpr int MAIN_MOUSE_STATE = 24; // the line that says whether the mouse is there
inline constexpr int MAIN_SLOT_FIRST = 25; // button slot k (K[k]) is area 25 + k
inline constexpr int MAIN_SLOT_LAST = 30;
inline constexpr int MAIN_WHEEL_STATUS_FIRST = 41; // WHEEL_STATUS 0 is area 41, 1 is 42
inline constexpr int MAIN_WHEEL_STATUS_LAST = 42;
inline constexpr int MAIN_DPI_ENABLE_FIRST = 46; // DPI_SET_EN of level j is area 46 + j
inline constexpr int MAIN_DPI_SELECT_FIRST = 54; // the selector of level j is area 54 + j
inline constexpr int MAIN_DPI_SEGMENT_FIRST = 66; // see MainDpiSegment
inline constexpr int MAIN_DPI_SEGMENT_LAST = 113;
// Lit from the over image while slot k is hovered (area 115 + k); never hit-tested.
inline constexpr int MAIN_SLOT_HIGHLIGHT_FIRST = 115;

// The main page hit-tests up to the last area before the highlights, the other pages
// only the strip.
inline constexpr int MAIN_LAST_HIT_ON_MAIN_PAGE = 114;
inline constexpr int MAIN_LAST_HIT_ON_OTHER_PAGES = SHARED_STRIP_COUNT - 1;
// The main page captions areas 0..53; the others the strip and then their own table.
inline constexpr int MAIN_CAPTION_COUNT = 54;

// Step s (0..11) of DPI level j (0..3): levels follow each other, twelve steps each.
constexpr int MainDpiSegment(int level, int step) { return MAIN_DPI_SEGMENT_FIRST + DPI_STEP_COUNT * level + step; }

// The indices are fixed by the layout files; the record's counts must still fit them.
static_assert(MAIN_PROFILE_LAST - MAIN_PROFILE_FIRST + 1 == PROFILE_COUNT);
static_assert(MAIN_SLOT_LAST - MAIN_SLOT_FIRST + 1 == BUTTON_COUNT);
static_assert(MAIN_DPI_SEGMENT_LAST == MainDpiSegment(DPI_LEVEL_COUNT - 1, DPI_STEP_COUNT - 1));
static_assert(MAIN_SLOT_HIGHLIGHT_FIRST + BUTTON_COUNT <= MAIN_AREA_COUNT);
