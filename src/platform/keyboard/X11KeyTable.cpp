// SPDX-License-Identifier: GPL-2.0-or-later
// X11 key symbols to Windows virtual-key codes (see X11KeyTable.h).
#include "platform/keyboard/X11KeyTable.h"

#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <utility>

namespace {

using Pair = std::pair<uint32_t, uint8_t>;

// Single keys; letters, digits and function keys are ranges below.
constexpr auto kTable = std::to_array<Pair>({
    {XK_BackSpace, 8}, {XK_Tab, 9}, {XK_ISO_Left_Tab, 9}, {XK_Clear, 12}, {XK_Return, 13},
    {XK_Pause, 19}, {XK_Caps_Lock, 20}, {XK_Escape, 27}, {XK_space, 32},
    {XK_Prior, 33}, {XK_Next, 34}, {XK_End, 35}, {XK_Home, 36},
    {XK_Left, 37}, {XK_Up, 38}, {XK_Right, 39}, {XK_Down, 40},
    {XK_Select, 41}, {XK_Execute, 43}, {XK_Print, 44}, {XK_Insert, 45}, {XK_Delete, 46}, {XK_Help, 47},
    {XK_Super_L, 91}, {XK_Super_R, 92}, {XK_Menu, 93},
    {XK_KP_Multiply, 106}, {XK_KP_Add, 107}, {XK_KP_Separator, 108},
    {XK_KP_Subtract, 109}, {XK_KP_Decimal, 110}, {XK_KP_Divide, 111}, {XK_KP_Enter, 13},
    // The keypad with Num Lock off acts as the navigation keys, as on Windows.
    {XK_KP_Home, 36}, {XK_KP_Up, 38}, {XK_KP_Prior, 33}, {XK_KP_Left, 37}, {XK_KP_Begin, 12},
    {XK_KP_Right, 39}, {XK_KP_End, 35}, {XK_KP_Down, 40}, {XK_KP_Next, 34},
    {XK_KP_Insert, 45}, {XK_KP_Delete, 46},
    {XK_Num_Lock, 144}, {XK_Scroll_Lock, 145},
    {XK_Shift_L, 160}, {XK_Shift_R, 161}, {XK_Control_L, 162}, {XK_Control_R, 163},
    {XK_Alt_L, 164}, {XK_Alt_R, 165}, {XK_ISO_Level3_Shift, 165}, // AltGr is the right Alt
    {XK_semicolon, 186}, {XK_equal, 187}, {XK_comma, 188}, {XK_minus, 189},
    {XK_period, 190}, {XK_slash, 191}, {XK_grave, 192},
    {XK_bracketleft, 219}, {XK_backslash, 220}, {XK_bracketright, 221}, {XK_apostrophe, 222},
});

} // namespace

// Tries the ranges first, then the table of single keys; no symbol is in two of them, so their
// order does not change the result.
uint8_t VirtualKeyFromKeysym(uint32_t keysym)
{
    // Small and capital letters share one virtual key: XK_c gives 'A' + 2 = 67, the same as XK_C
    // below.
    if (keysym >= XK_a && keysym <= XK_z)
        return static_cast<uint8_t>('A' + (keysym - XK_a));
    // The symbols of capitals and digits equal their ASCII codes, which are also their virtual
    // keys, so they pass unchanged.
    if (keysym >= XK_A && keysym <= XK_Z)
        return static_cast<uint8_t>(keysym);
    if (keysym >= XK_0 && keysym <= XK_9)
        return static_cast<uint8_t>(keysym);
    // Keypad digits stay distinct from the top row: XK_KP_7 gives 103, XK_7 gives 55.
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
        return static_cast<uint8_t>(96 + (keysym - XK_KP_0));
    // The 24 symbols are consecutive, so F1 gives 112 and F24 gives 135.
    if (keysym >= XK_F1 && keysym <= XK_F24)
        return static_cast<uint8_t>(112 + (keysym - XK_F1));
    const auto* found = std::find_if(kTable.begin(), kTable.end(), [keysym](const Pair& p) { return p.first == keysym; });
    // Shifted symbols such as XK_exclam have no entry and give 0; the evdev table avoids this by
    // naming keys by their unshifted symbols.
    return found == kTable.end() ? 0 : found->second;
}

// The range holds the keypad's symbols for both Num Lock states, its operators and Enter, but not
// XK_Num_Lock, which lies just below it. WaylandKeyboardCapture uses it to go by the symbol
// instead of the scan code: the 7 key with Num Lock off delivers XK_KP_Home and gives 36, not 103.
bool IsKeypadKeysym(uint32_t keysym) { return keysym >= XK_KP_Space && keysym <= XK_KP_Equal; }
