// SPDX-License-Identifier: GPL-2.0-or-later
// What the mouse has, and which profile's button functions the worker threads carry out
// (see MouseState.h).
#include "device/MouseState.h"

#include <array>
#include <atomic>

#include "config/SharedField.h"

namespace {

std::optional<ProfileConfig> g_AppliedConfig; // window thread only

// Each value is one atomic: a switch during a press may give that press a mix of the two
// profiles, as an edit of the page during a press always could.
std::atomic<int32_t> g_nRuleProfile{0};
std::array<std::atomic<int32_t>, BUTTON_COUNT> g_RuleFunctions{};
std::atomic<int32_t> g_nRuleMacroMode2{0};

} // namespace

const std::optional<ProfileConfig>& ConfigOnMouse() { return g_AppliedConfig; }

void NoteConfigSent(const ProfileConfig& config) { g_AppliedConfig = config; }

void PutRuleProfileOnMouse(int profile, const ProfileConfig& config)
{
    for (int i = 0; i < BUTTON_COUNT; ++i)
        g_RuleFunctions[i].store(config.K[i], std::memory_order_relaxed);
    g_nRuleMacroMode2.store(config.MACRO_MODE2, std::memory_order_relaxed);
    g_nRuleProfile.store(profile, std::memory_order_release);
}

void TakeRuleProfileOffMouse() { g_nRuleProfile.store(0, std::memory_order_release); }

int32_t RuleProfileOnMouse() { return g_nRuleProfile.load(std::memory_order_acquire); }

int32_t ButtonFunction(int button)
{
    if (button < 0 || button >= BUTTON_COUNT)
        return 0;
    if (RuleProfileOnMouse() != 0)
        return g_RuleFunctions[button].load(std::memory_order_relaxed);
    return ReadShared(g_Config.K[button]);
}

bool MacroHoldMode()
{
    if (RuleProfileOnMouse() != 0)
        return g_nRuleMacroMode2.load(std::memory_order_relaxed) != 0;
    return ReadShared(g_Config.MACRO_MODE2) != 0;
}

void ResetMouseState()
{
    g_AppliedConfig.reset();
    g_nRuleProfile = 0;
    for (auto& function : g_RuleFunctions)
        function = 0;
    g_nRuleMacroMode2 = 0;
}
