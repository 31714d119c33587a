// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/LedPreview.h"

#include <chrono>
#include <thread>

#include "config/ProfileConfig.h"
#include "config/SharedField.h"
#include "device/ApplyConfiguration.h"
#include "seams/Seams.h"

using namespace std::chrono_literals;

std::atomic<int32_t> g_nLedPreviewLevel{0};
std::atomic<bool> g_bLedPreviewDark{false};
std::atomic<bool> g_bLedPreviewRunning{false};

namespace {

constexpr int32_t LED_MODE_STEADY = 2;
constexpr int32_t LED_MODE_OFF = 3;
constexpr int32_t LED_MODE_FAST_BLINK = 1;
constexpr auto LEVEL_CHANGE_HOLD = 2000ms;
constexpr auto FAST_STEP = 800ms;
constexpr auto SLOW_STEP = 1200ms;

void RequestRepaint()
{
    if (Host* host = TheSeams().host)
        host->RequestRepaint();
}

// Animates until the colour page is gone.
void RunLedPreview(const ColourPageShown& colourPageShown)
{
    Clock& clock = *TheSeams().clock.load();
    int32_t shown = ReadShared(g_Config.DPI_LEVEL);
    int32_t last = shown;
    while (colourPageShown()) {
        const int32_t mode = g_nAppliedLedStatus.load();
        const int32_t level = ReadShared(g_Config.DPI_LEVEL);
        if (mode == LED_MODE_OFF) {
            g_bLedPreviewDark = true;
            shown = level;
        } else if (mode == LED_MODE_STEADY) {
            g_bLedPreviewDark = false;
            shown = level;
        } else if (level != last) {
            // A new level shows its own colour for a while before blinking on. It is
            // published before the hold, or the page would show the old level for it.
            shown = level;
            g_bLedPreviewDark = false;
            g_nLedPreviewLevel = shown;
            RequestRepaint();
            clock.SleepFor(LEVEL_CHANGE_HOLD);
            last = ReadShared(g_Config.DPI_LEVEL);
        } else if (g_bLedPreviewDark) {
            g_bLedPreviewDark = false;
        } else {
            g_bLedPreviewDark = true;
            shown = (shown + 1) % 4;
        }
        g_nLedPreviewLevel = shown;
        RequestRepaint();
        clock.SleepFor(mode == LED_MODE_FAST_BLINK ? FAST_STEP : SLOW_STEP);
    }
}

} // namespace

void LedPreviewThread(const ColourPageShown& colourPageShown)
{
    do {
        RunLedPreview(colourPageShown);
        g_bLedPreviewRunning = false;
        // The page may have been opened again after our last look: its start then saw
        // this thread still running and left the preview to it, so carry on unless
        // another start has taken over since.
    } while (colourPageShown() && !g_bLedPreviewRunning.exchange(true));
}

void StartLedPreview(ColourPageShown colourPageShown)
{
    if (g_bLedPreviewRunning.exchange(true))
        return;
    std::thread([shown = std::move(colourPageShown)] { LedPreviewThread(shown); }).detach();
}

void ResetLedPreview()
{
    g_nLedPreviewLevel = 0;
    g_bLedPreviewDark = false;
    g_bLedPreviewRunning = false;
}
