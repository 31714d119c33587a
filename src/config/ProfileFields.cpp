// SPDX-License-Identifier: GPL-2.0-or-later
#include "config/ProfileFields.h"

#include <algorithm>

#include "config/FunctionCodes.h"
#include "config/SharedField.h"

namespace {

// A read buffer holds the terminating null: 4 characters of most values, 9 of the DPI keys.
constexpr std::size_t NUMBER_BUFFER = 5;
constexpr std::size_t DPI_BUFFER = 10;

// The field Member, or element Index of the array Member.
template <class T, auto Member, int Index = -1>
T* At(ProfileConfig& c)
{
    if constexpr (Index < 0)
        return &(c.*Member);
    else
        return &(c.*Member)[Index];
}

constexpr LoadRule Replace(int32_t low, int32_t high, int32_t fallback)
{
    return {LoadRule::Kind::Replace, low, high, fallback};
}
constexpr LoadRule Clamp(int32_t low, int32_t high) { return {LoadRule::Kind::Clamp, low, high, 0}; }
constexpr LoadRule Flag() { return {LoadRule::Kind::Flag}; }

// The load rule of each field says what a hand-edited file, an imported profile or the
// mouse may not leave there:
//   K outside 0..52        -> the slot's default function (the button keeps its own job
//                             rather than becoming a dead host-reported button)
//   DPI_LEVEL, WHEEL_STATUS, LED_STATUS, USB_SPEED outside their values -> built-in default
//   MACRO_MODE2            -> any non-zero value is "on", as every reader treats it
//   DPI_SET above 11       -> the level's built-in step
//   DPI_SPEED, WHEEL_SPEED -> at most 9 (every step from 9 up already meant pointer speed
//                             18; 9 is the most lines the window offers)
//   FIRE_TIME              -> 0..300
constexpr LoadRule ButtonRule(int slot) { return Replace(0, FUNCTION_CODE_MAX, DefaultButtonFunctions[slot]); }
constexpr LoadRule StepRule(int level) { return Replace(0, DPI_STEP_COUNT - 1, DefaultDpiSteps[level]); }

using P = ProfileConfig;
constexpr ProfileField Fields[] = {
    {"K0", NUMBER_BUFFER, {.number = At<int32_t, &P::K, 0>}, ButtonRule(0)},
    {"K1", NUMBER_BUFFER, {.number = At<int32_t, &P::K, 1>}, ButtonRule(1)},
    {"K2", NUMBER_BUFFER, {.number = At<int32_t, &P::K, 2>}, ButtonRule(2)},
    {"K3", NUMBER_BUFFER, {.number = At<int32_t, &P::K, 3>}, ButtonRule(3)},
    {"K4", NUMBER_BUFFER, {.number = At<int32_t, &P::K, 4>}, ButtonRule(4)},
    {"K5", NUMBER_BUFFER, {.number = At<int32_t, &P::K, 5>}, ButtonRule(5)},
    {"DPI_LEVEL", NUMBER_BUFFER, {.number = At<int32_t, &P::DPI_LEVEL>}, Replace(0, DPI_LEVEL_COUNT - 1, 0)},
    {"WHEEL_STATUS", NUMBER_BUFFER, {.number = At<int32_t, &P::WHEEL_STATUS>}, Replace(0, 1, 0)},
    {"MACRO_MODE2", NUMBER_BUFFER, {.number = At<int32_t, &P::MACRO_MODE2>}, Flag()},
    {"DPI_SET0", DPI_BUFFER, {.byte = At<uint8_t, &P::DPI_SET, 0>}, StepRule(0)},
    {"DPI_SET_EN0", DPI_BUFFER, {.byte = At<uint8_t, &P::DPI_SET_EN, 0>}, Flag()},
    {"DPI_SET1", DPI_BUFFER, {.byte = At<uint8_t, &P::DPI_SET, 1>}, StepRule(1)},
    {"DPI_SET_EN1", DPI_BUFFER, {.byte = At<uint8_t, &P::DPI_SET_EN, 1>}, Flag()},
    {"DPI_SET2", DPI_BUFFER, {.byte = At<uint8_t, &P::DPI_SET, 2>}, StepRule(2)},
    {"DPI_SET_EN2", DPI_BUFFER, {.byte = At<uint8_t, &P::DPI_SET_EN, 2>}, Flag()},
    {"DPI_SET3", DPI_BUFFER, {.byte = At<uint8_t, &P::DPI_SET, 3>}, StepRule(3)},
    {"DPI_SET_EN3", DPI_BUFFER, {.byte = At<uint8_t, &P::DPI_SET_EN, 3>}, Flag()},
    {"LED_STATUS", NUMBER_BUFFER, {.byte = At<uint8_t, &P::LED_STATUS>}, Replace(0, 3, 0)},
    {"DPI_SPEED", NUMBER_BUFFER, {.byte = At<uint8_t, &P::DPI_SPEED>}, Clamp(0, 9)},
    {"WHEEL_SPEED", NUMBER_BUFFER, {.byte = At<uint8_t, &P::WHEEL_SPEED>}, Clamp(0, 9)},
    {"USB_SPEED", NUMBER_BUFFER, {.byte = At<uint8_t, &P::USB_SPEED>}, Replace(0, 3, 2)},
    {"FIRE_TIME", NUMBER_BUFFER, {.number = At<int32_t, &P::FIRE_TIME>}, Clamp(0, FIRE_TIME_MAX)},
};
static_assert(BUTTON_COUNT == 6 && DPI_LEVEL_COUNT == 4, "one entry per button and per DPI level");

} // namespace

int32_t LoadRule::Apply(int32_t value) const
{
    switch (kind) {
    case Kind::Replace: return value < low || value > high ? fallback : value;
    case Kind::Clamp: return std::clamp(value, low, high);
    case Kind::Flag: return value != 0 ? 1 : 0;
    }
    return value;
}

// A location hands out a mutable field; Get only loads through it.
int32_t ProfileField::Get(const ProfileConfig& record) const
{
    auto& r = const_cast<ProfileConfig&>(record);
    return at.number ? ReadShared(*at.number(r)) : ReadShared(*at.byte(r));
}

void ProfileField::Set(ProfileConfig& record, int32_t value) const
{
    if (at.number)
        WriteShared(*at.number(record), value);
    else
        WriteShared(*at.byte(record), static_cast<uint8_t>(value));
}

int32_t ProfileField::FromFile(int32_t number) const
{
    if (rule.kind == LoadRule::Kind::Flag)
        return number != 0 ? 1 : 0;
    return at.number ? number : number & 0xFF;
}

std::span<const ProfileField> ProfileFields() { return Fields; }
