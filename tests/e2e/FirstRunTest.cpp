// SPDX-License-Identifier: GPL-2.0-or-later
// A desktop user's first run, through the built orbax on a private X server with openbox
// and no notification area: the application menu's entry opens the window and waits for
// the mouse, the window's context menu ends the utility as the tray's "Exit Driver" does,
// and the first start of an installed copy speaks the desktop's language.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <algorithm>
#include <X11/keysym.h>
#include <filesystem>
#include <fstream>

#include "OrbaxRun.h"
#include "TempFolder.h"
#include "XDesktop.h"
#include "XUser.h"
#include "XvfbServer.h"
#include "config/IniFile.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr auto TIMEOUT = 10s;
constexpr std::size_t APPLY_REPORTS = 13;
const char* const TITLE_EN = "ORBAX GAMING MOUSE";
const char* const TITLE_CN = "ORBAX宏编程电竞游戏鼠标驱动";
// The bottom bar of the main page, where the mouse's state is written.
constexpr Point STATE_LINE{196, 594};
constexpr int STATE_W = 492, STATE_H = 36;
// An empty part of the main page (below the mouse drawing), for the context menu.
constexpr Point EMPTY_SPOT{300, 520};

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

// The Exec line of the application menu's entry, word by word ("orbax" and its options).
QStringList MenuEntryExec()
{
    for (const auto& entry : fs::directory_iterator(fs::path(ORBAX_SOURCE_DIR) / "packaging")) {
        if (entry.path().extension() != ".desktop")
            continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);)
            if (line.starts_with("Exec="))
                return QString::fromStdString(line.substr(5)).split(' ', Qt::SkipEmptyParts);
    }
    return {};
}

class FirstRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureCoreApplication();
        ASSERT_FALSE(server.Display().empty()) << server.Error();
        ASSERT_TRUE(openbox.Started()) << "openbox did not start on " << server.Display() << " (is it installed?)";
        ASSERT_TRUE(WriteIniString(install.ConfigFile(), "Init", "VER_SEL", "1"));
    }

    // Reads the utility's stderr into err until it holds text `times` times.
    bool StderrHolds(QString& err, const QString& text, int times)
    {
        const auto deadline = std::chrono::steady_clock::now() + TIMEOUT;
        while (err.count(text) < times && std::chrono::steady_clock::now() < deadline) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            err += orbax->Stderr();
        }
        return err.count(text) >= times;
    }

    QStringList OnX() const { return {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + QString::fromStdString(server.Display())}; }
    QString Simulated() const { return "--simulate-mouse=" + Q(install.SocketPath()); }

    void Start(const QStringList& arguments)
    {
        orbax = std::make_unique<OrbaxProcess>(install, QStringList{Simulated()} + arguments, OnX());
        console = std::make_unique<SimConsole>(install.SocketPath());
        ASSERT_TRUE(console->Connect(TIMEOUT)) << orbax->Stderr().toStdString();
        user = std::make_unique<XUser>(server.Display());
        ASSERT_TRUE(user->Connected());
        ASSERT_TRUE(user->FindWindow(TITLE_EN, TIMEOUT)) << "the window shows: " << orbax->Stderr().toStdString();
    }

    XvfbServer server{1280, 800};
    Openbox openbox{server.Display()};
    OrbaxInstall install;
    std::unique_ptr<OrbaxProcess> orbax;
    std::unique_ptr<SimConsole> console;
    std::unique_ptr<XUser> user;
};

} // namespace

TEST_F(FirstRun, MenuEntryWithoutTheMouse_ShowsTheWindowAndItsStateAndAppliesOnPlug)
{
    const QStringList exec = MenuEntryExec();
    ASSERT_FALSE(exec.isEmpty()) << "no Exec line in packaging/*.desktop";
    ASSERT_EQ(exec.front(), QStringLiteral("orbax"));
    Start(exec.mid(1) << QStringLiteral("--sim-absent"));

    console->Drain(800ms);
    EXPECT_TRUE(console->FeatureReports().empty());
    EXPECT_TRUE(orbax->IsRunning());
    const QString waiting = orbax->Stderr();
    EXPECT_FALSE(waiting.contains(QStringLiteral("orbax: message"))) << "no prompt: " << waiting.toStdString();

    // The state line changes with the arrival, and the profile goes to the mouse.
    const auto notConnected = user->Look(STATE_LINE, STATE_W, STATE_H);
    console->Send("plug");
    EXPECT_TRUE(console->WaitFor([&](const auto&) { return console->FeatureReports().size() >= APPLY_REPORTS; },
                                 TIMEOUT));
    EXPECT_TRUE(user->WaitForChange(STATE_LINE, STATE_W, STATE_H, notConnected, TIMEOUT))
        << "the state line follows the mouse";
    EXPECT_TRUE(orbax->IsRunning());
}

// A click on the line of a mouse the user may not open explains what to do.
TEST_F(FirstRun, StateLineOfAMouseWithoutAccess_ExplainsOnClick)
{
    Start({QStringLiteral("--wait-for-mouse"), QStringLiteral("--sim-absent")});
    console->Send("deny");
    console->Send("plug");
    const QString told = QStringLiteral("is plugged in, but this user may not open it");
    QString err;
    ASSERT_TRUE(StderrHolds(err, told, 1)) << err.toStdString();

    user->Click({STATE_LINE.x + 40, STATE_LINE.y + STATE_H / 2});
    StderrHolds(err, told, 2);
    EXPECT_EQ(err.count(told), 2) << "the click tells it again: " << err.toStdString();
}

TEST_F(FirstRun, ExitDriverInTheWindowsContextMenu_EndsAsTheTrayCommandDoes)
{
    Start({});
    auto isSpeed = [](const std::string& line) { return line.starts_with("pointer-speed "); };
    ASSERT_TRUE(console->WaitFor(
        [&](const std::vector<std::string>& lines) { return std::any_of(lines.begin(), lines.end(), isSpeed); },
        TIMEOUT))
        << "the profile's pointer speed is on";
    const auto profileSpeed = std::find_if(console->Lines().begin(), console->Lines().end(), isSpeed);
    ASSERT_NE(*profileSpeed, "pointer-speed 10") << "the profile's own speed, not the desktop's";
    const fs::path instanceSocket = install.RuntimeDir() / "orbax" / "CZEK_DUrudaApp";
    ASSERT_TRUE(fs::exists(instanceSocket));

    user->Click(EMPTY_SPOT, 3);
    ASSERT_TRUE(user->WaitForMenuAt({EMPTY_SPOT.x + 20, EMPTY_SPOT.y + 10}, TIMEOUT));
    // "Exit Driver" is the menu's last entry.
    user->Tap(XK_Up);
    user->Tap(XK_Return);

    ASSERT_TRUE(orbax->WaitForExit(TIMEOUT));
    EXPECT_EQ(orbax->ExitCode(), 0);
    console->Drain(300ms);
    EXPECT_EQ(console->FeatureReports().back(), "07 20 00 00 00 00 00 00") << "the mouse is told";
    EXPECT_EQ(console->Lines().back(), "pointer-speed 10") << "the user's own speed is back";
    EXPECT_FALSE(fs::exists(fs::symlink_status(instanceSocket)));
    EXPECT_FALSE(fs::exists(fs::symlink_status(install.SocketPath())));
}

// An installed copy's first start in a Chinese session opens the Chinese window; a later
// start in an English session keeps the user's language.
TEST_F(FirstRun, FirstStartTakesTheDesktopsLanguage_LaterStartsKeepIt)
{
    TempFolder prefix, home;
    QProcess installer;
    installer.start("cmake", {"--install", ORBAX_BINARY_DIR, "--prefix", Q(prefix.Path())});
    ASSERT_TRUE(installer.waitForFinished(60000));
    ASSERT_EQ(installer.exitCode(), 0) << installer.readAllStandardError().toStdString();
    const QString program = Q(prefix.Path() / "bin" / "orbax");
    const fs::path config = home.Path() / "orbax" / "config.ini";
    user = std::make_unique<XUser>(server.Display());
    ASSERT_TRUE(user->Connected());

    struct Case {
        const char* lang;
        const char* title;
    };
    for (const Case c : {Case{"LANG=zh_CN.UTF-8", TITLE_CN}, Case{"LANG=en_US.UTF-8", TITLE_CN}}) {
        SCOPED_TRACE(c.lang);
        const fs::path socket = home.Path() / "mouse.sock";
        OrbaxProcess started(program, {"--simulate-mouse=" + Q(socket)},
                             OnX() + QStringList{"XDG_CONFIG_HOME=" + Q(home.Path()),
                                                 "XDG_RUNTIME_DIR=" + Q(home.Path()), c.lang, "LC_ALL",
                                                 "LC_MESSAGES"});
        SimConsole mouse(socket);
        ASSERT_TRUE(mouse.Connect(TIMEOUT)) << started.Stderr().toStdString();
        EXPECT_TRUE(user->FindWindow(c.title, TIMEOUT)) << started.Stderr().toStdString();
        EXPECT_EQ(ReadIniString(config, "Init", "VER_SEL", 8), "0");
        started.Terminate();
        ASSERT_TRUE(started.WaitForExit(TIMEOUT));
    }
}
