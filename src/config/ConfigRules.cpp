// SPDX-License-Identifier: GPL-2.0-or-later
#include "config/ConfigRules.h"

#include <algorithm>

#include "config/FunctionCodes.h"
#include "config/ProfileFields.h"
#include "config/SharedField.h"

namespace {

bool ValidLevel(int level) { return level >= 0 && level < DPI_LEVEL_COUNT; }

} // namespace

void AssignButtonFunction(int slot, int32_t code)
{
    if (slot < 0 || slot >= BUTTON_COUNT)
        return;
    ProfileConfig& c = g_Config;
    WriteShared(c.K[slot], code);
    for (int i = 0; i < BUTTON_COUNT; ++i)
        if (ReadShared(c.K[i]) == FUNC_BUTTON1)
            return;
    WriteShared(c.K[slot == BUTTON_COUNT - 1 ? slot : slot + 1], FUNC_BUTTON1);
}

void ToggleDpiLevel(int level)
{
    if (!ValidLevel(level))
        return;
    ProfileConfig& c = g_Config;
    if (c.DPI_SET_EN[level] == 0) {
        c.DPI_SET_EN[level] = 1;
        return;
    }
    c.DPI_SET_EN[level] = 0;
    if (level != ReadShared(c.DPI_LEVEL))
        return;
    int current = level;
    for (int attempt = 0; attempt < DPI_LEVEL_COUNT; ++attempt) {
        current = (current + 1) % DPI_LEVEL_COUNT;
        if (c.DPI_SET_EN[current]) {
            WriteShared(c.DPI_LEVEL, current);
            return;
        }
    }
    WriteShared(c.DPI_LEVEL, level);
    c.DPI_SET_EN[level] = 1;
}

void SelectDpiLevel(int level)
{
    if (ValidLevel(level) && g_Config.DPI_SET_EN[level] != 0)
        WriteShared(g_Config.DPI_LEVEL, level);
}

void SetDpiStep(int level, int step)
{
    if (ValidLevel(level) && step >= 0 && step < DPI_STEP_COUNT)
        g_Config.DPI_SET[level] = static_cast<uint8_t>(step);
}

void SetFireTimeFromSlider(unsigned offset, unsigned sliderWidth)
{
    if (sliderWidth == 0)
        return;
    // The slider area is hit-tested, so the offset lies inside it; the cap only guards
    // against a caller that passes the right edge itself.
    g_Config.FIRE_TIME = static_cast<int32_t>(std::min(offset * 300u / sliderWidth, 300u));
}

void IncrementFireTime() { g_Config.FIRE_TIME = std::min(g_Config.FIRE_TIME + 1, FIRE_TIME_MAX); }

void DecrementFireTime() { g_Config.FIRE_TIME = std::max(g_Config.FIRE_TIME - 1, 0); }

bool ToggleMacroMode2()
{
    const bool on = ReadShared(g_Config.MACRO_MODE2) == 0;
    WriteShared(g_Config.MACRO_MODE2, on ? 1 : 0);
    return on;
}

void OnMacroRepeatSwitchedOn() { WriteShared(g_Config.MACRO_MODE2, 0); }

void AdvanceUsbSpeed() { WriteShared(g_Config.USB_SPEED, NextUsbSpeed(ReadShared(g_Config.USB_SPEED))); }

uint8_t NextUsbSpeed(uint8_t speed) { return speed >= 3 ? 0 : speed + 1; }

void StoreReportedDpiLevel(int level) { WriteShared(g_Config.DPI_LEVEL, NormaliseDpiLevel(level)); }

void SetBuiltInDefaults()
{
    ProfileConfig& c = g_Config;
    for (int i = 0; i < BUTTON_COUNT; ++i)
        WriteShared(c.K[i], DefaultButtonFunctions[i]);
    WriteShared(c.DPI_LEVEL, 0);
    c.WHEEL_STATUS = 0;
    for (int i = 0; i < DPI_LEVEL_COUNT; ++i) {
        c.DPI_SET[i] = DefaultDpiSteps[i];
        c.DPI_SET_EN[i] = 1;
    }
    c.LED_STATUS = 0;
    c.DPI_SPEED = 4;
    c.WHEEL_SPEED = 2;
    WriteShared(c.USB_SPEED, 2);
    c.FIRE_TIME = 50;
}

int32_t NormaliseDpiLevel(int32_t level) { return ValidLevel(level) ? level : 0; }

int32_t NormaliseProfileNumber(int32_t curConfig)
{
    return curConfig >= 1 && curConfig <= PROFILE_COUNT ? curConfig : 1;
}

int32_t NormaliseLanguage(int32_t verSel) { return verSel != 0 ? 1 : 0; }

// The one place where values from a hand-edited file, an imported profile or the mouse
// come into range: each field by its load rule (ProfileFields.cpp), then, as the window's
// own rules keep them, two guarantees a mouse stays usable with:
//   no button on code 1     -> K0 becomes 1 (a missing file or section reads as all 0,
//                              and applying that would leave the mouse without a click)
//   no DPI level enabled    -> the current level is enabled again
void NormaliseProfile(ProfileConfig& c)
{
    for (const ProfileField& field : ProfileFields())
        field.Set(c, field.rule.Apply(field.Get(c)));

    if (std::find(std::begin(c.K), std::end(c.K), FUNC_BUTTON1) == std::end(c.K))
        c.K[0] = FUNC_BUTTON1;
    if (std::find(std::begin(c.DPI_SET_EN), std::end(c.DPI_SET_EN), 1) == std::end(c.DPI_SET_EN))
        c.DPI_SET_EN[c.DPI_LEVEL] = 1;
}
