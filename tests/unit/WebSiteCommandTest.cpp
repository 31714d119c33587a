// The web-site command: the configured address, else the guide beside the program.
#include <gtest/gtest.h>

#include "RecordingHost.h"
#include "TempFolder.h"
#include "config/AppPaths.h"
#include "seams/Seams.h"
#include "ui/WebSiteCommand.h"
#include "ui/ProgramState.h"

TEST(WebSiteCommand, OpensTheSettingOrTheShippedGuide)
{
    TempFolder folder;
    SetAppFolder(folder.Path());
    RecordingHost host;
    TheSeams().host = &host;

    TempFolder::Write(folder / "config.ini", "[Settings]\nWebSiteUrl=\n");
    OpenWebSite();
    TempFolder::Write(folder / "config.ini", "[Settings]\nWebSiteUrl= https://example.com/orbax \n");
    OpenWebSite();
    std::filesystem::remove(folder / "config.ini");
    OpenWebSite();

    const std::string guide = (folder.Path() / "guide.html").string();
    EXPECT_EQ(host.urls, (std::vector<std::string>{guide, "https://example.com/orbax", guide}));
    ResetProgramState();
}
