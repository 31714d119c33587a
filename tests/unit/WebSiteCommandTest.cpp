// SPDX-License-Identifier: GPL-2.0-or-later
// The web-site command: the configured address, else the guide beside the program.
#include <gtest/gtest.h>

#include "config/AppPaths.h"
#include "SeamsFixture.h"
#include "TempFolder.h"
#include "ui/mainwindow/WebSiteCommand.h"

using WebSiteCommand = SeamsFixture;

// Rewrites config.ini in a temporary app folder and checks which address results. OpenWebSite is
// checked through the addresses collected in host.urls, then WebSiteAddress directly. A blank
// setting and a missing file both lead to guide.html in the app folder.
TEST_F(WebSiteCommand, OpensTheSettingOrTheShippedGuide)
{
    TempFolder folder;
    SetAppFolder(folder.Path());

    TempFolder::Write(folder / "config.ini", "[Settings]\nWebSiteUrl=\n");
    OpenWebSite();
    // The spaces around the address must not reach the opened one.
    TempFolder::Write(folder / "config.ini", "[Settings]\nWebSiteUrl= https://example.com/orbax \n");
    OpenWebSite();
    std::filesystem::remove(folder / "config.ini");
    OpenWebSite();

    const std::string guide = (folder.Path() / "guide.html").string();
    EXPECT_EQ(host.urls, (std::vector<std::string>{guide, "https://example.com/orbax", guide}));

    const struct {
        const char* setting;
        const char* opened;
    } addresses[] = {
        {"www.example.com", "https://www.example.com"}, // not a file beside the program
        {"example.com/path?q=1", "https://example.com/path?q=1"},
        {"http://example.com", "http://example.com"},
        {"mailto:support@example.com", "mailto:support@example.com"},
        {"/usr/share/doc/orbax/guide.html", "/usr/share/doc/orbax/guide.html"},
        {"1example.com:80", "https://1example.com:80"}, // a scheme starts with a letter
    };
    for (const auto& a : addresses) {
        TempFolder::Write(folder / "config.ini", std::string("[Settings]\nWebSiteUrl=") + a.setting + "\n");
        EXPECT_EQ(WebSiteAddress(), a.opened) << a.setting;
    }
}
