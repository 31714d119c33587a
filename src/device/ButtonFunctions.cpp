// SPDX-License-Identifier: GPL-2.0-or-later
// Which button functions the worker threads carry out (see ButtonFunctions.h).
#include "device/ButtonFunctions.h"

#include <array>
#include <atomic>

#include "config/SharedField.h"

namespace {

// Each value is one atomic: a switch during a press may give that press a mix of the two
// profiles, as an edit of the page during a press always could.
std::atomic<bool> g_bRuled{false};
std::array<std::atomic<int32_t>, BUTTON_COUNT> g_RuledFunctions{};
std::atomic<int32_t> g_nRuledMacroMode2{0};

} // namespace

void UseRuledButtons(const ProfileConfig& config)
{
    for (int i = 0; i < BUTTON_COUNT; ++i)
        g_RuledFunctions[i].store(config.K[i], std::memory_order_relaxed);
    g_nRuledMacroMode2.store(config.MACRO_MODE2, std::memory_order_relaxed);
    g_bRuled.store(true, std::memory_order_release);
}

void UseEditedButtons() { g_bRuled.store(false, std::memory_order_release); }

int32_t ButtonFunction(int button)
{
    if (button < 0 || button >= BUTTON_COUNT)
        return 0;
    if (g_bRuled.load(std::memory_order_acquire))
        return g_RuledFunctions[button].load(std::memory_order_relaxed);
    return ReadShared(g_Config.K[button]);
}

bool MacroHoldMode()
{
    if (g_bRuled.load(std::memory_order_acquire))
        return g_nRuledMacroMode2.load(std::memory_order_relaxed) != 0;
    return ReadShared(g_Config.MACRO_MODE2) != 0;
}
