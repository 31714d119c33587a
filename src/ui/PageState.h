// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's page and pointer state: which page is shown, which area of each
// table the pointer is over, and whether the left button is held. Mouse handling sets
// it; painting reads it.
#pragma once

#include <atomic>
#include <cstdint>

inline constexpr int PAGE_MAIN = 0;
inline constexpr int PAGE_ADVANCED = 1;
inline constexpr int PAGE_COLOR = 2;

inline constexpr int NO_AREA = 255;

// The page shown. The LED preview thread watches it to know when to stop.
extern std::atomic<int> g_nCurPage;

// Area under the pointer in m_MainAreas / m_AdvancedAreas / m_ColorAreas, or NO_AREA.
extern int g_nHoverMain;
extern int g_nHoverAdvanced;
extern int g_nHoverColor;
// The values of the previous move, kept only to notice a change.
extern int g_nLastHoverMain;
extern int g_nLastHoverAdvanced;
extern int g_nLastHoverColor;

// Set by a press on an area, cleared by the next release inside the window.
extern bool g_bLButtonDown;

// Back to program start: main page, nothing hovered, button up. For tests.
void ResetPageState();
