// SPDX-License-Identifier: GPL-2.0-or-later
// X11 key symbols named by the virtual keys the macro files store.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "macros/KeyCodes.h"
#include "platform/keyboard/X11KeyTable.h"

namespace {

// Checks single keys of each group, not the whole table. A new key in the table needs its own row
// here to be covered.
TEST(X11KeyTable, EveryNamedKeyHasItsVirtualKey)
{
    // Letters give the same key in both cases (XK_a is 65, as 'A'), left and right modifiers stay
    // apart, and a keypad key without Num Lock shares the code of its navigation key: XK_KP_Home
    // and XK_Home are both 36. A 0 means that the symbol names no key; XK_exclam is such a symbol,
    // because it is typed with another key plus Shift.
    const struct {
        uint32_t keysym;
        int vk;
    } cases[] = {
        {XK_a, 65}, {XK_Z, 90}, {XK_0, 48}, {XK_9, 57}, {XK_F1, 112}, {XK_F12, 123}, {XK_F24, 135},
        {XK_Shift_L, 160}, {XK_Shift_R, 161}, {XK_Control_L, 162}, {XK_Control_R, 163}, {XK_Alt_L, 164},
        {XK_Alt_R, 165}, {XK_Super_L, 91}, {XK_Super_R, 92}, {XK_Menu, 93}, {XK_Return, 13}, {XK_Escape, 27},
        {XK_BackSpace, 8}, {XK_Tab, 9}, {XK_space, 32}, {XK_Caps_Lock, 20}, {XK_Prior, 33}, {XK_Next, 34},
        {XK_End, 35}, {XK_Home, 36}, {XK_Left, 37}, {XK_Up, 38}, {XK_Right, 39}, {XK_Down, 40},
        {XK_Insert, 45}, {XK_Delete, 46}, {XK_Print, 44}, {XK_Scroll_Lock, 145}, {XK_Pause, 19},
        {XK_Num_Lock, 144}, {XK_KP_0, 96}, {XK_KP_9, 105}, {XK_KP_Multiply, 106}, {XK_KP_Add, 107},
        {XK_KP_Subtract, 109}, {XK_KP_Decimal, 110}, {XK_KP_Divide, 111}, {XK_KP_Home, 36},
        {XK_semicolon, 186}, {XK_equal, 187}, {XK_comma, 188}, {XK_minus, 189}, {XK_period, 190},
        {XK_slash, 191}, {XK_grave, 192}, {XK_bracketleft, 219}, {XK_backslash, 220},
        {XK_bracketright, 221}, {XK_apostrophe, 222}, {XK_exclam, 0}, {XK_Hyper_L, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VirtualKeyFromKeysym(c.keysym), c.vk) << std::hex << c.keysym;
    // Each of these reaches a named usage, not "NON-AVAILABLE".
    EXPECT_EQ(VirtualKeyToUsage(VirtualKeyFromKeysym(XK_grave)), 50);
    // Two tables in a row: the symbol gives virtual key 93, and that gives usage 101. A change to
    // either can break the pair.
    EXPECT_EQ(VirtualKeyToUsage(VirtualKeyFromKeysym(XK_Menu)), 101);
}

} // namespace
