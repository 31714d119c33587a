// SPDX-License-Identifier: GPL-2.0-or-later
// Which Qt platform the utility runs on in which session.
#include <gtest/gtest.h>

#include "app/qt/AppOptions.h"
#include "platform/session/QtPlatformChoice.h"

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

} // namespace
