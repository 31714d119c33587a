// SPDX-License-Identifier: GPL-2.0-or-later
// Keyboard capture on native Wayland: keys named by their place, not their symbol, and
// only while the window is shown.
#include <gtest/gtest.h>

#include <QWidget>
#include <X11/keysym.h>
#include <linux/input-event-codes.h>

#include "platform/keyboard/WaylandKeyboardCapture.h"
#include "TestApplication.h"

namespace {

TEST(WaylandKeyboardCapture, NamesTheKeyNotTheSymbol_TheKeypadFollowsNumLock)
{
    EnsureApplication();
    QWidget window;
    WaylandKeyboardCapture capture(window);
    constexpr uint32_t XKB = 8; // Qt's native scan code on Wayland: the evdev code + 8
    EXPECT_EQ(capture.VirtualKeyOf(KEY_1 + XKB, XK_exclam), '1') << "Shift+1 records the 1 key";
    EXPECT_EQ(capture.VirtualKeyOf(KEY_Q + XKB, XK_a), 'Q') << "a French layout's A key is the US Q";
    EXPECT_EQ(capture.VirtualKeyOf(KEY_KP7 + XKB, XK_KP_Home), 36) << "Num Lock off";
    EXPECT_EQ(capture.VirtualKeyOf(KEY_KP7 + XKB, XK_KP_7), 103) << "Num Lock on";
    EXPECT_EQ(capture.VirtualKeyOf(0, XK_b), 'B') << "no scan code: the symbol";
    EXPECT_TRUE(capture.OnlyWindowKeys());

    std::string reason;
    EXPECT_FALSE(capture.Start(reason)) << "a window not shown gets no keys";
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(capture.IsActive());
    window.show();
    EXPECT_TRUE(capture.Start(reason));
    EXPECT_TRUE(capture.IsActive());
    capture.Stop();
    EXPECT_FALSE(capture.IsActive());
}

} // namespace
