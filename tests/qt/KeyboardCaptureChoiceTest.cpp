// SPDX-License-Identifier: GPL-2.0-or-later
// Which keyboard capture recording gets on which Qt platform.
#include <gtest/gtest.h>

#include "platform/keyboard/KeyboardCaptureChoice.h"

namespace {

TEST(KeyboardCaptureChoice, OnlyQtsNativeWaylandPlatformsGetTheWindowOnlyCapture)
{
    using enum KeyboardCaptureKind;
    const std::pair<const char*, KeyboardCaptureKind> cases[] = {
        {"wayland", Wayland},
        {"wayland-egl", Wayland},
        {"xcb", X11},       // Xwayland in a Wayland session grabs like X11
        {"offscreen", X11}, // anything else: X11, which says so when it has no display
        {"", X11},
    };
    for (const auto& [platform, expected] : cases)
        EXPECT_EQ(ChooseKeyboardCapture(platform), expected) << platform;
}

} // namespace
