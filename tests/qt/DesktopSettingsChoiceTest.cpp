// SPDX-License-Identifier: GPL-2.0-or-later
// Which desktop's pointer settings an apply changes: from the session variables and the
// --desktop-settings option; and the speed values the desktops are given.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/qt/AppOptions.h"
#include "platform/pointer/PointerSpeedMapping.h"
#include "platform/pointer/SystemMouseSettingsChoice.h"

namespace {

using enum DesktopSettings;

TEST(DesktopSettingsChoice, CandidatesFollowTheSessionAndTheOption)
{
    struct Case {
        DesktopSettings option;
        const char* desktops;
        const char* sessionType;
        std::vector<DesktopSettings> expected;
    };
    const Case cases[] = {
        {Auto, "GNOME", "wayland", {Gnome}}, // XWayland is no fallback
        {Auto, "ubuntu:GNOME", "x11", {Gnome, X11}},
        {Auto, "gnome", "Wayland", {Gnome}}, // case as some distributions write it
        {Auto, "KDE", "wayland", {Kde}},
        {Auto, "XFCE", "x11", {X11}},
        {Auto, "", "", {X11}}, // a bare X session started by hand
        {Auto, "sway", "wayland", {}},
        {Auto, "KDE:GNOME", "x11", {Gnome, Kde, X11}}, // our order, not the list's
        {Kde, "", "", {Kde}},
        {X11, "GNOME", "wayland", {X11}}, // named: even on Wayland
        {None, "GNOME", "x11", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.desktops) + " / " + c.sessionType);
        const DesktopSession session{.desktops = c.desktops, .sessionType = c.sessionType};
        EXPECT_EQ(DesktopSettingsCandidates(c.option, session), c.expected);
    }
}

TEST(DesktopSettingsChoice, OptionNamesOneBackendOrIsRefused)
{
    const std::pair<QString, DesktopSettings> accepted[] = {
        {"--desktop-settings=auto", Auto}, {"--desktop-settings=gnome", Gnome}, {"--desktop-settings=kde", Kde},
        {"--desktop-settings=x11", X11},   {"--desktop-settings=none", None},
    };
    for (const auto& [arg, expected] : accepted) {
        QString error;
        const auto options = ParseAppOptions({arg, "--simulate-mouse"}, &error);
        ASSERT_TRUE(options) << arg.toStdString() << ": " << error.toStdString();
        EXPECT_EQ(options->desktopSettings, expected);
    }
    QString error;
    const auto separate = ParseAppOptions({"--desktop-settings", "kde"}, &error);
    ASSERT_TRUE(separate);
    EXPECT_EQ(separate->desktopSettings, Kde);
    EXPECT_EQ(ParseAppOptions({}, &error)->desktopSettings, Auto);

    for (const QStringList& args : {QStringList{"--desktop-settings=GNOME"}, QStringList{"--desktop-settings=wayland"},
                                    QStringList{"--desktop-settings="}, QStringList{"--desktop-settings"}}) {
        error.clear();
        EXPECT_FALSE(ParseAppOptions(args, &error)) << args.join(' ').toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(DesktopSettingsChoice, DesktopSpeedsAreExactTenthsAndOddValuesStayInRange)
{
    // GNOME shows the stored double as it is: 14 must read 0.4, not 0.4000000059604645.
    EXPECT_EQ(AccelSpeedForPointerSpeed(14), 0.4);
    EXPECT_EQ(AccelSpeedForPointerSpeed(10), 0.0);
    EXPECT_EQ(AccelSpeedForPointerSpeed(3), -0.7);
    // Values another program left in the desktop's settings.
    EXPECT_EQ(PointerSpeedForAccelSpeed(0.04), 10);
    EXPECT_EQ(PointerSpeedForAccelSpeed(-1.0), 1);
    EXPECT_EQ(PointerSpeedForAccelSpeed(1e300), 20);
    EXPECT_EQ(PointerSpeedForAccelSpeed(-1e300), 1);
    EXPECT_EQ(PointerSpeedForAccelSpeed(std::numeric_limits<double>::quiet_NaN()), 10);
    EXPECT_EQ(PointerSpeedForAccelSpeed(std::numeric_limits<double>::infinity()), 10);
}

} // namespace
