// SPDX-License-Identifier: GPL-2.0-or-later
// The running applications the "Application profiles" dialog offers on X11: a private
// Xvfb of its own with openbox keeping _NET_CLIENT_LIST and two X clients.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "XDesktop.h"
#include "XvfbServer.h"
#include "platform/focus/X11WindowList.h"

namespace {

bool Lists(const std::vector<FocusedWindow>& windows, const FocusedWindow& window)
{
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

TEST(X11WindowListTest, EveryClientOfTheWindowManagerWithItsWmClass)
{
    XvfbServer server{320, 240};
    ASSERT_FALSE(server.Display().empty()) << server.Error();
    EXPECT_TRUE(X11ClientWindows(server.Display()).empty()) << "no window manager keeps a list";

    Openbox openbox(server.Display());
    ASSERT_TRUE(openbox.Started()) << "openbox did not start on " << server.Display() << " (is it installed?)";
    XClient first(server.Display()), second(server.Display());
    ASSERT_TRUE(first.Connected() && second.Connected());
    const auto game = first.Open("game.exe", "steam_app_42");
    second.Open("notes", "Notes");
    ASSERT_TRUE(first.Activate(game)); // managed by now, and so listed

    std::vector<FocusedWindow> windows;
    for (int i = 0; i < 100 && windows.size() < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(i == 0 ? 0 : 50));
        windows = X11ClientWindows(server.Display());
    }
    EXPECT_TRUE(Lists(windows, {"game.exe", "steam_app_42", ""}));
    EXPECT_TRUE(Lists(windows, {"notes", "Notes", ""}));
    EXPECT_EQ(windows.size(), 2u) << "openbox's own windows are not clients";
}

TEST(X11WindowListTest, NoDisplay_NoWindows)
{
    EXPECT_TRUE(X11ClientWindows(":9999").empty());
}

} // namespace
