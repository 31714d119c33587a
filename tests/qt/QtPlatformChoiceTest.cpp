// SPDX-License-Identifier: GPL-2.0-or-later
// Which Qt platform the utility runs on in which session, and how the native Wayland
// platform names the keys typed into the window.
#include <gtest/gtest.h>

#include <QWidget>
#include <X11/keysym.h>
#include <linux/input-event-codes.h>

#include "app/qt/AppOptions.h"
#include "platform/keyboard/EvdevKeyTable.h"
#include "platform/session/QtPlatformChoice.h"
#include "platform/keyboard/WaylandKeyboardCapture.h"
#include "TestApplication.h"

namespace {

TEST(QtPlatformChoice, XwaylandIsChosenInAWaylandSessionUnlessAPlatformIsNamed)
{
    struct Case {
        DesktopSession session;
        bool platformArgument;
        const char* expected; // nullptr: Qt's own choice stands
    };
    const Case cases[] = {
        {{.sessionType = "wayland", .waylandDisplay = "wayland-0", .x11Display = ":0"}, false, "xcb"}, // GNOME or KDE on Wayland
        {{.waylandDisplay = "wayland-0", .x11Display = ":1"}, false, "xcb"}, // the socket alone says Wayland
        {{.sessionType = "wayland", .x11Display = ":0"}, false, "xcb"},      // the session type alone too
        {{.sessionType = "wayland", .waylandDisplay = "wayland-0"}, false, nullptr}, // no Xwayland: native Wayland
        {{.sessionType = "wayland", .waylandDisplay = "wayland-0", .x11Display = ":0", .qtPlatform = "wayland"}, false,
         nullptr}, // the user forced it
        {{.sessionType = "wayland", .waylandDisplay = "wayland-0", .x11Display = ":0", .qtPlatform = "xcb"}, false,
         nullptr},
        {{.sessionType = "wayland", .waylandDisplay = "wayland-0", .x11Display = ":0"}, true,
         nullptr}, // -platform on the command line
        {{.sessionType = "x11", .x11Display = ":0"}, false, nullptr}, // an X session needs no choice
        {{.x11Display = ":0"}, false, nullptr},
        {{.sessionType = "tty"}, false, nullptr}, // headless
        {{.qtPlatform = "offscreen"}, false, nullptr},
    };
    for (const Case& c : cases) {
        const auto choice = ChooseQtPlatform(c.session, c.platformArgument);
        const std::string where = "WAYLAND_DISPLAY=" + c.session.waylandDisplay + " XDG_SESSION_TYPE="
                                  + c.session.sessionType + " DISPLAY=" + c.session.x11Display
                                  + " QT_QPA_PLATFORM=" + c.session.qtPlatform + (c.platformArgument ? " -platform" : "");
        if (c.expected) {
            ASSERT_TRUE(choice.has_value()) << where;
            EXPECT_EQ(*choice, c.expected) << where;
        } else {
            EXPECT_FALSE(choice.has_value()) << where;
        }
    }
}

TEST(QtPlatformChoice, PlatformArgumentIsLeftToQt)
{
    QString error;
    auto options = ParseAppOptions({"-platform", "wayland", "--hidden"}, &error);
    ASSERT_TRUE(options) << error.toStdString();
    EXPECT_EQ(options->qtPlatform, QStringLiteral("wayland"));
    EXPECT_TRUE(options->hidden) << "the name is not taken for an option of ours";
    options = ParseAppOptions({"--platform", "xcb"}, &error);
    ASSERT_TRUE(options) << error.toStdString();
    EXPECT_EQ(options->qtPlatform, QStringLiteral("xcb"));
    EXPECT_FALSE(ParseAppOptions({"-platform"}, &error));
    EXPECT_TRUE(ParseAppOptions({}, &error)->qtPlatform.isEmpty());
}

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
