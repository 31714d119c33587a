// SPDX-License-Identifier: GPL-2.0-or-later
// The window's icon as an X desktop gets it: an installed copy hands over every size the
// package put into the icon theme, a copy run from its build folder its one built-in image.
#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
#include <filesystem>

#include "OrbaxRun.h"
#include "TempFolder.h"
#include "XUser.h"
#include "XvfbServer.h"
#include "config/IniFile.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr auto TIMEOUT = 10s;
const char* const TITLE_EN = "ORBAX GAMING MOUSE";

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

class WindowIcon : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureCoreApplication();
        ASSERT_FALSE(server.Display().empty()) << server.Error();
    }

    // Runs the program until its window shows and returns the sizes of its icon.
    std::vector<std::pair<long, long>> IconOf(OrbaxProcess& orbax, const fs::path& socket)
    {
        SimConsole mouse(socket);
        EXPECT_TRUE(mouse.Connect(TIMEOUT)) << orbax.Stderr().toStdString();
        XUser user(server.Display());
        EXPECT_TRUE(user.Connected());
        if (!user.FindWindow(TITLE_EN, TIMEOUT)) {
            ADD_FAILURE() << "the window shows: " << orbax.Stderr().toStdString();
            return {};
        }
        std::vector<std::pair<long, long>> sizes = user.IconSizes();
        std::sort(sizes.begin(), sizes.end());
        orbax.Terminate();
        EXPECT_TRUE(orbax.WaitForExit(TIMEOUT));
        return sizes;
    }
    // The desktop's environment: X, English, and icon themes only where the test says.
    QStringList Desktop(const QString& dataDirs) const
    {
        return {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + QString::fromStdString(server.Display()),
                "XDG_DATA_HOME=" + Q(home.Path() / "data"), "XDG_DATA_DIRS=" + dataDirs, "LANG=en_US.UTF-8",
                "LC_ALL", "LC_MESSAGES", "XDG_CURRENT_DESKTOP"};
    }

    XvfbServer server{1280, 800};
    TempFolder home;
};

TEST_F(WindowIcon, InstalledCopy_HandsOverEverySizeOfTheThemedIcon)
{
    TempFolder prefix;
    QProcess installer;
    installer.start("cmake", {"--install", ORBAX_BINARY_DIR, "--prefix", Q(prefix.Path())});
    ASSERT_TRUE(installer.waitForFinished(60000));
    ASSERT_EQ(installer.exitCode(), 0) << installer.readAllStandardError().toStdString();
    // The theme's description is the system's (hicolor-icon-theme); the sizes are ours.
    ASSERT_TRUE(fs::exists("/usr/share/icons/hicolor/index.theme"));
    const fs::path socket = home.Path() / "mouse.sock";
    OrbaxProcess orbax(Q(prefix.Path() / "bin" / "orbax"), {"--simulate-mouse=" + Q(socket)},
                       Desktop(Q(prefix.Path() / "share") + ":/usr/share")
                           + QStringList{"XDG_CONFIG_HOME=" + Q(home.Path()), "XDG_RUNTIME_DIR=" + Q(home.Path())});
    const std::vector<std::pair<long, long>> expected = {{16, 16}, {22, 22}, {24, 24}, {32, 32},
                                                         {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    EXPECT_EQ(IconOf(orbax, socket), expected);
}

TEST_F(WindowIcon, BuildFolderCopy_HandsOverItsBuiltInImage)
{
    OrbaxInstall install;
    ASSERT_TRUE(WriteIniString(install.ConfigFile(), "Init", "VER_SEL", "1"));
    TempFolder noIcons;
    OrbaxProcess orbax(install, {"--simulate-mouse=" + Q(install.SocketPath())}, Desktop(Q(noIcons.Path())));
    const std::vector<std::pair<long, long>> expected = {{64, 64}};
    EXPECT_EQ(IconOf(orbax, install.SocketPath()), expected);
}

} // namespace
