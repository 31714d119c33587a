// SPDX-License-Identifier: GPL-2.0-or-later
// Which focus source a session gets, and the --focus-source option.
#include <gtest/gtest.h>

#include "app/qt/AppOptions.h"
#include "platform/focus/FocusSourceChoice.h"

namespace {

using enum FocusSourceKind;

TEST(FocusSourceChoice, CandidatesFollowTheOptionAndTheSession)
{
    struct Case {
        const char* why;
        FocusSourceKind option;
        DesktopSession session;
        std::vector<FocusSourceKind> expected;
    };
    const Case cases[] = {
        {"an X session", Auto, {.x11Display = ":0"}, {X11}},
        {"no display: nothing to watch", Auto, {}, {}},
        {"turned off", None, {.x11Display = ":0"}, {}},
        {"a named source is tried as it is", X11, {}, {X11}},
        {"a named desktop source whatever the session", Kde, {.x11Display = ":0"}, {Kde}},
        // A compositor that names its Xwayland windows too comes first; X11 only stands in
        // when it cannot start, so each change is reported once.
        {"sway, then Xwayland", Auto, {.x11Display = ":0", .swaySocket = "/run/sway.sock"}, {Sway, X11}},
        {"Hyprland, then Xwayland", Auto, {.x11Display = ":0", .hyprlandSignature = "abc"}, {Hyprland, X11}},
        {"GNOME on Wayland, then Xwayland", Auto,
         {.desktops = "ubuntu:GNOME", .waylandDisplay = "wayland-0", .x11Display = ":0"}, {Gnome, X11}},
        {"KDE on Wayland without Xwayland", Auto, {.desktops = "kde", .waylandDisplay = "wayland-0"}, {Kde}},
        {"GNOME on Xorg: X11 sees everything", Auto, {.desktops = "GNOME", .x11Display = ":0"}, {X11}},
        // Any other Wayland desktop may publish its window list (wlroots compositors do);
        // where it does not, that start fails and the X server follows.
        {"an unknown Wayland desktop (a name is matched whole)", Auto,
         {.desktops = "GNOME-Classic", .waylandDisplay = "wayland-0", .x11Display = ":0"}, {Wlr, X11}},
        {"a wlroots compositor without Xwayland", Auto, {.desktops = "niri", .waylandDisplay = "wayland-1"}, {Wlr}},
        {"a Wayland session that names no desktop", Auto, {.waylandDisplay = "wayland-0", .x11Display = ":0"},
         {Wlr, X11}},
        // Sway and Hyprland publish the list too, but their own sources come first alone.
        {"sway on Wayland", Auto, {.desktops = "sway", .waylandDisplay = "wayland-1", .swaySocket = "/run/sway.sock"},
         {Sway}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FocusSourceCandidates(c.option, c.session), c.expected) << c.why;
}

TEST(FocusSourceChoice, OptionNamesOneSourceOrIsRefused)
{
    for (const auto& [arg, expected] : {std::pair<QString, FocusSourceKind>{"--focus-source=auto", Auto},
                                        {"--focus-source=x11", X11},
                                        {"--focus-source=gnome", Gnome},
                                        {"--focus-source=kde", Kde},
                                        {"--focus-source=sway", Sway},
                                        {"--focus-source=hyprland", Hyprland},
                                        {"--focus-source=wlr", Wlr},
                                        {"--focus-source=none", None}}) {
        QString error;
        const auto options = ParseAppOptions({arg}, &error);
        ASSERT_TRUE(options) << error.toStdString();
        EXPECT_EQ(options->focusSource, expected);
    }
    QString error;
    EXPECT_EQ(ParseAppOptions({}, &error)->focusSource, Auto);
    for (const QStringList& args : {QStringList{"--focus-source=X11"}, QStringList{"--focus-source=polling"},
                                    QStringList{"--focus-source=KDE"},
                                    QStringList{"--focus-source=Sway"},
                                    QStringList{"--focus-source=wlroots"},
                                    QStringList{"--focus-source"}}) {
        error.clear();
        EXPECT_FALSE(ParseAppOptions(args, &error)) << args.join(' ').toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(FocusSourceChoice, ASourceThatCannotStart_SaysWhy_NothingToTryIsQuiet)
{
    const auto start = [](FocusSourceKind option, const DesktopSession& session) {
        return StartFocusSource(option, session, [](const FocusedWindow&) {});
    };
    // A headless run has no desktop to watch, and turned off is no failure.
    for (const FocusSourceKind option : {Auto, None}) {
        const auto started = start(option, {});
        EXPECT_EQ(started.source, nullptr);
        EXPECT_TRUE(started.result) << started.result.reason;
    }
    const auto x11 = start(X11, {.x11Display = ":999"});
    EXPECT_EQ(x11.source, nullptr);
    EXPECT_FALSE(x11.result);
    EXPECT_NE(x11.result.reason.find("x11"), std::string::npos);

    // Each candidate that failed is named: the compositor's, then X11's.
    const auto both = start(Auto, {.x11Display = ":999", .swaySocket = "/nonexistent/sway-ipc.sock"});
    EXPECT_EQ(both.source, nullptr);
    EXPECT_EQ(both.result.reason.find("sway: /nonexistent/sway-ipc.sock"), 0u) << both.result.reason;
    EXPECT_NE(both.result.reason.find("; x11: "), std::string::npos) << both.result.reason;

    // A Wayland session without a desktop of its own: the window list is asked for first.
    const auto wlr = start(Auto, {.waylandDisplay = "/nonexistent/wayland-9", .x11Display = ":999"});
    EXPECT_EQ(wlr.source, nullptr);
    EXPECT_EQ(wlr.result.reason.find("wlr: /nonexistent/wayland-9"), 0u) << wlr.result.reason;
    EXPECT_NE(wlr.result.reason.find("; x11: "), std::string::npos) << wlr.result.reason;
}

} // namespace
