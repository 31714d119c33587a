// SPDX-License-Identifier: GPL-2.0-or-later
// Which focus source a session gets, and the --focus-source option.
#include <gtest/gtest.h>

#include "app/qt/AppOptions.h"
#include "platform/focus/FocusSourceChoice.h"

namespace {

using enum FocusSourceKind;

TEST(FocusSourceChoice, CandidatesFollowTheOptionAndTheSession)
{
    const FocusSession withDisplay{true}, withoutDisplay{false};
    EXPECT_EQ(FocusSourceCandidates(Auto, withDisplay), (std::vector{X11}));
    EXPECT_TRUE(FocusSourceCandidates(Auto, withoutDisplay).empty());
    EXPECT_EQ(FocusSourceCandidates(X11, withoutDisplay), (std::vector{X11})); // named: tried as it is
    EXPECT_TRUE(FocusSourceCandidates(None, withDisplay).empty());

    // A compositor that names its Xwayland windows too comes first; X11 only stands in
    // when it cannot start, so each change is reported once.
    const std::pair<FocusSession, std::vector<FocusSourceKind>> compositors[] = {
        {{.display = true, .sway = true}, {Sway, X11}},
        {{.display = false, .sway = true}, {Sway}},
        {{.display = true, .hyprland = true}, {Hyprland, X11}},
        {{.display = false, .hyprland = true}, {Hyprland}},
    };
    for (const auto& [session, expected] : compositors)
        EXPECT_EQ(FocusSourceCandidates(Auto, session), expected);
    EXPECT_EQ(FocusSourceCandidates(Hyprland, withDisplay), (std::vector{Hyprland}));
}

TEST(FocusSourceChoice, OnAWaylandDesktop_ItsOwnSourceComesFirst_ThenXwayland)
{
    struct Case {
        FocusSession session;
        std::vector<FocusSourceKind> expected;
    };
    const Case cases[] = {
        {{.display = true, .wayland = true, .desktop = "GNOME"}, {Gnome, X11}},
        {{.display = true, .wayland = true, .desktop = "ubuntu:GNOME"}, {Gnome, X11}},
        {{.display = false, .wayland = true, .desktop = "gnome"}, {Gnome}},
        {{.display = true, .wayland = true, .desktop = "KDE"}, {Kde, X11}},
        {{.display = true, .wayland = false, .desktop = "GNOME"}, {X11}}, // GNOME on Xorg: X11 sees all
        {{.display = true, .wayland = false, .desktop = "KDE"}, {X11}},
        // Any other Wayland desktop may publish its window list (wlroots compositors do);
        // where it does not, that start fails and the X server follows.
        {{.display = true, .wayland = true, .desktop = "GNOME-Classic"}, {Wlr, X11}}, // a name is matched whole
        {{.display = true, .wayland = true, .desktop = "XFCE"}, {Wlr, X11}},
        {{.display = true, .wayland = true, .desktop = "wayfire"}, {Wlr, X11}},
        {{.display = true, .wayland = true, .desktop = ""}, {Wlr, X11}},
        {{.display = false, .wayland = true, .desktop = "niri"}, {Wlr}},
        // Sway and Hyprland publish the list too, but their own sources come first alone.
        {{.display = true, .wayland = true, .desktop = "sway", .sway = true}, {Sway, X11}},
        {{.display = true, .wayland = true, .desktop = "Hyprland", .hyprland = true}, {Hyprland, X11}},
    };
    for (const auto& [session, expected] : cases)
        EXPECT_EQ(FocusSourceCandidates(Auto, session), expected) << session.desktop << " wayland " << session.wayland;
    // Named, a desktop source is tried whatever the session says.
    EXPECT_EQ(FocusSourceCandidates(Kde, {}), (std::vector{Kde}));
    EXPECT_EQ(FocusSourceCandidates(Gnome, {.display = true}), (std::vector{Gnome}));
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
    std::string reason;
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("SWAYSOCK");
    qunsetenv("HYPRLAND_INSTANCE_SIGNATURE");
    EXPECT_EQ(StartFocusSource(Auto, [](const FocusedWindow&) {}, reason), nullptr);
    EXPECT_TRUE(reason.empty()); // a headless run has no desktop to watch
    qputenv("DISPLAY", ":999");
    EXPECT_EQ(StartFocusSource(X11, [](const FocusedWindow&) {}, reason), nullptr);
    EXPECT_NE(reason.find("x11"), std::string::npos);
    qunsetenv("DISPLAY");
    reason.clear();
    EXPECT_EQ(StartFocusSource(None, [](const FocusedWindow&) {}, reason), nullptr);
    EXPECT_TRUE(reason.empty()); // turned off is no failure

    // Each candidate that failed is named: the compositor's, then X11's.
    qputenv("SWAYSOCK", "/nonexistent/sway-ipc.sock");
    qputenv("DISPLAY", ":999");
    EXPECT_EQ(StartFocusSource(Auto, [](const FocusedWindow&) {}, reason), nullptr);
    EXPECT_EQ(reason.find("sway: /nonexistent/sway-ipc.sock"), 0u) << reason;
    EXPECT_NE(reason.find("; x11: "), std::string::npos) << reason;
    qunsetenv("SWAYSOCK");
    qunsetenv("DISPLAY");

    // A Wayland session without a desktop of its own: the window list is asked for first.
    reason.clear();
    qputenv("WAYLAND_DISPLAY", "/nonexistent/wayland-9");
    qputenv("DISPLAY", ":999");
    EXPECT_EQ(StartFocusSource(Auto, [](const FocusedWindow&) {}, reason), nullptr);
    EXPECT_EQ(reason.find("wlr: /nonexistent/wayland-9"), 0u) << reason;
    EXPECT_NE(reason.find("; x11: "), std::string::npos) << reason;
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("DISPLAY");
}

} // namespace
