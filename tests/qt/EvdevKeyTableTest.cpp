// SPDX-License-Identifier: GPL-2.0-or-later
// Linux key codes, as the native Wayland platform reports them, named by the virtual key
// of their place on a US keyboard.
#include <gtest/gtest.h>

#include <linux/input-event-codes.h>

#include "platform/keyboard/EvdevKeyTable.h"

namespace {

TEST(EvdevKeys, KeysGetTheVirtualKeysOfTheirUsPlace)
{
    struct Case {
        uint32_t code;
        uint8_t virtualKey;
    };
    const Case cases[] = {
        {KEY_A, 'A'},        {KEY_Q, 'Q'},           {KEY_Z, 'Z'},          {KEY_1, '1'},
        {KEY_0, '0'},        {KEY_ESC, 27},          {KEY_ENTER, 13},       {KEY_SPACE, 32},
        {KEY_LEFTSHIFT, 160}, {KEY_RIGHTSHIFT, 161}, {KEY_LEFTCTRL, 162},   {KEY_RIGHTCTRL, 163},
        {KEY_LEFTALT, 164},  {KEY_RIGHTALT, 165},    {KEY_LEFTMETA, 91},    {KEY_COMPOSE, 93},
        {KEY_F1, 112},       {KEY_F12, 123},         {KEY_F13, 124},        {KEY_F24, 135},
        {KEY_SEMICOLON, 186}, {KEY_GRAVE, 192},      {KEY_BACKSLASH, 220},  {KEY_APOSTROPHE, 222},
        {KEY_KP7, 103},      {KEY_KPENTER, 13},      {KEY_KPSLASH, 111},    {KEY_SYSRQ, 44},
        {KEY_PAGEUP, 33},    {KEY_DELETE, 46},       {KEY_PAUSE, 19},
        {0, 0},              {KEY_102ND, 0},         {KEY_MUTE, 0},         {0xFFFF, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyFromEvdev(c.code), c.virtualKey) << "evdev code " << c.code;
}

} // namespace
