#include "config/ConfigRules.h"

#include <algorithm>

#include "config/FunctionCodes.h"
#include "config/SharedField.h"

namespace {

constexpr uint8_t DefaultDpiSteps[DPI_LEVEL_COUNT] = {3, 6, 8, 10};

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

void AdvanceUsbSpeed()
{
    const uint8_t speed = ReadShared(g_Config.USB_SPEED);
    WriteShared(g_Config.USB_SPEED, speed >= 3 ? 0 : speed + 1);
}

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

int32_t NormaliseLanguage(int32_t verSel) { return verSel != 0 ? 1 : 0; }

// The one place where values from a hand-edited file, an imported profile or the mouse
// come into range. Per field:
//   K outside 0..52         -> the slot's default function (the button keeps its own job
//                              rather than becoming a dead host-reported button)
//   DPI_LEVEL outside 0..3  -> 0 (the built-in default)
//   WHEEL_STATUS not 0/1    -> 0 (the built-in default)
//   MACRO_MODE2 not 0/1     -> 1 (any non-zero value is "on", as every reader treats it)
//   DPI_SET above 11        -> the level's built-in step (3, 6, 8, 10)
//   DPI_SET_EN              -> already 0/1 from the store
//   LED_STATUS above 3      -> 0 (the built-in default)
//   DPI_SPEED above 9       -> 9 (every step from 9 up already meant pointer speed 18)
//   WHEEL_SPEED above 9     -> 9 (clamped: the most lines the window offers)
//   USB_SPEED above 3       -> 2 (the built-in default)
//   FIRE_TIME               -> clamped to 0..300
// and, as the window's own rules keep them, two guarantees a mouse stays usable with:
//   no button on code 1     -> K0 becomes 1 (a missing file or section reads as all 0,
//                              and applying that would leave the mouse without a click)
//   no DPI level enabled    -> the current level is enabled again
void NormaliseProfile(ProfileConfig& c)
{
    for (int i = 0; i < BUTTON_COUNT; ++i)
        if (c.K[i] < 0 || c.K[i] > FUNCTION_CODE_MAX)
            c.K[i] = DefaultButtonFunctions[i];
    c.DPI_LEVEL = NormaliseDpiLevel(c.DPI_LEVEL);
    if (c.WHEEL_STATUS != 0 && c.WHEEL_STATUS != 1)
        c.WHEEL_STATUS = 0;
    if (c.MACRO_MODE2 != 0)
        c.MACRO_MODE2 = 1;
    for (int i = 0; i < DPI_LEVEL_COUNT; ++i) {
        if (c.DPI_SET[i] >= DPI_STEP_COUNT)
            c.DPI_SET[i] = DefaultDpiSteps[i];
        c.DPI_SET_EN[i] = c.DPI_SET_EN[i] ? 1 : 0;
    }
    if (c.LED_STATUS > 3)
        c.LED_STATUS = 0;
    c.DPI_SPEED = std::min<uint8_t>(c.DPI_SPEED, 9);
    c.WHEEL_SPEED = std::min<uint8_t>(c.WHEEL_SPEED, 9);
    if (c.USB_SPEED > 3)
        c.USB_SPEED = 2;
    c.FIRE_TIME = std::clamp(c.FIRE_TIME, 0, FIRE_TIME_MAX);

    if (std::find(std::begin(c.K), std::end(c.K), FUNC_BUTTON1) == std::end(c.K))
        c.K[0] = FUNC_BUTTON1;
    if (std::find(std::begin(c.DPI_SET_EN), std::end(c.DPI_SET_EN), 1) == std::end(c.DPI_SET_EN))
        c.DPI_SET_EN[c.DPI_LEVEL] = 1;
}
