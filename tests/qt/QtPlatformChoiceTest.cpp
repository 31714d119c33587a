// SPDX-License-Identifier: GPL-2.0-or-later
// Which Qt platform the utility runs on in which session.
#include <gtest/gtest.h>

#include "app/qt/AppOptions.h"
#include "platform/session/QtPlatformChoice.h"

namespace {

TEST(QtPlatformChoice, XwaylandIsChosenInAWaylandSessionUnlessAPlatformIsNamed)
{
    struct Case {
        PlatformEnvironment environment;
        const char* expected; // nullptr: Qt's own choice stands
    };
    const Case cases[] = {
        {{"wayland-0", "wayland", ":0", "", false}, "xcb"},  // GNOME or KDE on Wayland
        {{"wayland-0", "", ":1", "", false}, "xcb"},         // the socket alone says Wayland
        {{"", "wayland", ":0", "", false}, "xcb"},           // the session type alone too
        {{"wayland-0", "wayland", "", "", false}, nullptr},  // no Xwayland: native Wayland
        {{"wayland-0", "wayland", ":0", "wayland", false}, nullptr}, // the user forced it
        {{"wayland-0", "wayland", ":0", "xcb", false}, nullptr},
        {{"wayland-0", "wayland", ":0", "", true}, nullptr}, // -platform on the command line
        {{"", "x11", ":0", "", false}, nullptr},             // an X session needs no choice
        {{"", "", ":0", "", false}, nullptr},
        {{"", "tty", "", "", false}, nullptr},               // headless
        {{"", "", "", "offscreen", false}, nullptr},
    };
    for (const Case& c : cases) {
        const auto choice = ChooseQtPlatform(c.environment);
        const std::string where = std::string("WAYLAND_DISPLAY=") + std::string(c.environment.waylandDisplay)
                                  + " XDG_SESSION_TYPE=" + std::string(c.environment.sessionType)
                                  + " DISPLAY=" + std::string(c.environment.x11Display) + " QT_QPA_PLATFORM="
                                  + std::string(c.environment.qtPlatform)
                                  + (c.environment.platformArgument ? " -platform" : "");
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
