// SPDX-License-Identifier: GPL-2.0-or-later
// What the mouse should have and has, and which profile's button functions the worker
// threads carry out (see MouseState.h).
#include "device/MouseState.h"

#include <array>
#include <atomic>
#include <mutex>

#include "config/SharedField.h"

namespace {

// The window thread switches and applies while the player mirrors the mouse's own
// switches: both change the records below, under this lock.
std::mutex g_StateLock;
std::optional<UsersOwnConfig> g_UsersOwn;
std::optional<ProfileConfig> g_RuleConfig;
std::optional<ProfileConfig> g_ConfigOnMouse;

// Each value is one atomic, read by the worker threads without the lock: a switch during
// a press may give that press a mix of the two profiles, as an edit of the page during a
// press always could.
std::atomic<int32_t> g_nRuleProfile{0};
std::array<std::atomic<int32_t>, BUTTON_COUNT> g_RuleFunctions{};
std::atomic<int32_t> g_nRuleMacroMode2{0};

// Calls change on every record a switch of the mouse itself concerns.
template <typename Change>
void ChangeSwitchedRecords(const Change& change)
{
    std::lock_guard lock(g_StateLock);
    const int32_t rule = g_nRuleProfile.load(std::memory_order_relaxed);
    if (rule != 0 && g_RuleConfig)
        change(*g_RuleConfig);
    if (g_UsersOwn && (rule == 0 || rule == g_UsersOwn->profile))
        change(g_UsersOwn->config);
    if (g_ConfigOnMouse)
        change(*g_ConfigOnMouse);
}

} // namespace

void KeepUsersOwnConfig(int32_t profile, const ProfileConfig& config)
{
    std::lock_guard lock(g_StateLock);
    g_UsersOwn = UsersOwnConfig{profile, config};
}

std::optional<UsersOwnConfig> UsersOwnConfigNow()
{
    std::lock_guard lock(g_StateLock);
    return g_UsersOwn;
}

void PutRuleProfileOnMouse(int profile, const ProfileConfig& config)
{
    std::lock_guard lock(g_StateLock);
    g_RuleConfig = config;
    for (int i = 0; i < BUTTON_COUNT; ++i)
        g_RuleFunctions[i].store(config.K[i], std::memory_order_relaxed);
    g_nRuleMacroMode2.store(config.MACRO_MODE2, std::memory_order_relaxed);
    g_nRuleProfile.store(profile, std::memory_order_release);
}

void TakeRuleProfileOffMouse()
{
    std::lock_guard lock(g_StateLock);
    g_nRuleProfile.store(0, std::memory_order_release);
    g_RuleConfig.reset();
}

int32_t RuleProfileOnMouse() { return g_nRuleProfile.load(std::memory_order_acquire); }

std::optional<ProfileConfig> WantedConfig()
{
    std::lock_guard lock(g_StateLock);
    if (g_RuleConfig)
        return g_RuleConfig;
    if (g_UsersOwn)
        return g_UsersOwn->config;
    return std::nullopt;
}

std::optional<ProfileConfig> ConfigOnMouse()
{
    std::lock_guard lock(g_StateLock);
    return g_ConfigOnMouse;
}

void NoteConfigSent(const ProfileConfig& config)
{
    std::lock_guard lock(g_StateLock);
    g_ConfigOnMouse = config;
}

void ForgetConfigOnMouse()
{
    std::lock_guard lock(g_StateLock);
    g_ConfigOnMouse.reset();
}

void NoteDpiLevelSwitched(int32_t level)
{
    ChangeSwitchedRecords([level](ProfileConfig& config) { config.DPI_LEVEL = level; });
}

void NoteUsbSpeedSwitched(uint8_t speed)
{
    ChangeSwitchedRecords([speed](ProfileConfig& config) { config.USB_SPEED = speed; });
}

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
    std::lock_guard lock(g_StateLock);
    g_UsersOwn.reset();
    g_RuleConfig.reset();
    g_ConfigOnMouse.reset();
    g_nRuleProfile = 0;
    for (auto& function : g_RuleFunctions)
        function = 0;
    g_nRuleMacroMode2 = 0;
}
