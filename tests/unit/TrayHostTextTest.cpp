// SPDX-License-Identifier: GPL-2.0-or-later
// The hidden start's line without a notification area names what the running desktop
// needs, and only that.
#include <gtest/gtest.h>

#include "ui/mainwindow/TrayHostText.h"

TEST(NoNotificationAreaText, NamesTheWayOfTheRunningDesktopOnly)
{
    struct Case {
        TrayDesktop desktop;
        const char* named;
        const char* notNamed;
    };
    const Case cases[] = {
        {TrayDesktop::Gnome, "AppIndicator", "Plasma"},
        {TrayDesktop::Kde, "System Tray", "AppIndicator"},
        {TrayDesktop::Other, "StatusNotifierItem host", "AppIndicator"},
    };
    for (const auto& [desktop, named, notNamed] : cases) {
        const std::string text = NoNotificationAreaText(desktop);
        SCOPED_TRACE(text);
        EXPECT_NE(text.find(named), std::string::npos);
        EXPECT_EQ(text.find(notNamed), std::string::npos);
        EXPECT_NE(text.find("run orbax again to show the window"), std::string::npos);
        EXPECT_EQ(text.find('\n'), text.size() - 1); // one line
    }
}
