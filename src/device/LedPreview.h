// SPDX-License-Identifier: GPL-2.0-or-later
// The lighting preview of the colour page: a short-lived thread that steps the shown
// level and the dark phase the way the mouse's LED mode would, for the painting to draw.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

// Read by the colour page's painting; written by the preview thread.
extern std::atomic<int32_t> g_nLedPreviewLevel; // DPI level whose colour is shown, 0..3
extern std::atomic<bool> g_bLedPreviewDark;     // the dark phase: draw the grey image
// Set by StartLedPreview, cleared by the thread when it ends: at most one runs.
extern std::atomic<bool> g_bLedPreviewRunning;

// Tells the thread whether the colour page is still shown; called from the thread.
using ColourPageShown = std::function<bool()>;

// Starts the preview thread (detached) unless one is running. The colour page calls
// this each time it is opened.
void StartLedPreview(ColourPageShown colourPageShown);

// The thread's body, runnable on any thread (tests): by g_nAppliedLedStatus, mode 3
// stays dark, mode 2 shows the current level, modes 0 and 1 blink through the levels
// (1200 / 800 ms per phase) and hold a new DPI level for 2 s. Repaints are asked of
// the Host; waits go through the clock seam. Ends, clearing g_bLedPreviewRunning, at
// the first check that finds the colour page gone, unless one more look after the
// clearing finds it shown again (a start in between found the flag still set).
void LedPreviewThread(const ColourPageShown& colourPageShown);

// Flags clear, level 0. For tests.
void ResetLedPreview();
