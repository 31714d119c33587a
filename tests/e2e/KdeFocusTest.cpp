// SPDX-License-Identifier: GPL-2.0-or-later
// Profiles per application on KDE Plasma Wayland, with the built orbax: a fake of KWin's
// scripting service on a private session bus takes the utility's script and, from KWin's
// own connection, reports the game's window; the simulated mouse gets the game's
// profile. A report from any other program changes nothing; SIGTERM unloads the script.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <algorithm>
#include <thread>

#include "FakeKWinScripting.h"
#include "OrbaxRun.h"
#include "PrivateDbusSession.h"

#include "config/IniFile.h"

using namespace std::chrono_literals;

namespace {

// Drives one scenario in which order matters: the bus, the fake KWin and a second connection stand
// first, then the configuration is written, and orbax starts last with the bus address in its
// environment. From there the test moves through the start-up apply, the loaded script, a refused
// focus report, an accepted one and the shutdown. Feature reports are counted from the start of
// the console throughout, so an unchanged total shows that a step sent nothing and one more shows
// the profile switch.
constexpr auto TIMEOUT = 10s;
constexpr std::size_t APPLY_REPORTS = 13;

// Blocks for up to 5 seconds and hands back the reply or the error as a message, so the caller
// checks type() or errorName(). The connection passed in decides who the sender is on the bus.
QDBusMessage ReportFocus(const QDBusConnection& from, const QString& wmClass, const QString& instance)
{
    QDBusMessage call = QDBusMessage::createMethodCall("org.orbax.orbax", "/org/orbax/orbax/Focus",
                                                       "org.orbax.orbax.Focus", "WindowFocused");
    call.setArguments({QString(), wmClass, instance});
    return from.call(call, QDBus::Block, 5000);
}

// Looks at once, then every 20 ms, for an entry equal to the whole line; false means it was not
// there within 10 seconds.
bool WaitForLog(const FakeKWinScripting& kwin, const std::string& line)
{
    for (auto end = std::chrono::steady_clock::now() + TIMEOUT; std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(20ms)) {
        const auto log = kwin.Log();
        if (std::find(log.begin(), log.end(), line) != log.end())
            return true;
    }
    return false;
}

TEST(KdeFocusTest, KWinsReportSwitchesTheProfile_OthersAreRefused_SigtermUnloadsTheScript)
{
    EnsureCoreApplication();
    PrivateDbusSession bus;
    if (bus.Address().empty())
        GTEST_SKIP() << "no private bus: " << bus.Error();
    FakeKWinScripting kwin(bus.Address(), {});
    ASSERT_TRUE(kwin.ok);
    // A connection of its own has its own unique name on the bus, so its calls can be told apart
    // from those of kwin.bus.
    QDBusConnection intruder = QDBusConnection::connectToBus(QString::fromStdString(bus.Address()), "intruder");
    ASSERT_TRUE(intruder.isConnected());

    OrbaxInstall install;
    const auto config = install.ConfigFile();
    ASSERT_TRUE(WriteIniString(config, "Init", "CurConfig", "1"));
    ASSERT_TRUE(WriteIniString(config, "Config3", "FIRE_TIME", "200"));
    ASSERT_TRUE(WriteIniString(config, "AppProfiles", "game.exe", "3"));
    OrbaxProcess orbax(install,
                       {QString::fromStdString("--simulate-mouse=" + install.SocketPath().string()),
                        "--focus-source=kde"},
                       {QString::fromStdString("DBUS_SESSION_BUS_ADDRESS=" + bus.Address())});
    SimConsole console(install.SocketPath());
    ASSERT_TRUE(console.Connect(TIMEOUT));
    // Copies n into the returned predicate, which outlives this call.
    auto atLeast = [](std::size_t n) {
        return [n](const std::vector<std::string>& lines) { return FeaturesAfter(lines, 0).size() >= n; };
    };
    ASSERT_TRUE(console.WaitFor(atLeast(APPLY_REPORTS), TIMEOUT));
    ASSERT_TRUE(WaitForLog(kwin, "run /Scripting/Script1")) << orbax.Stderr().toStdString();
    const auto script = install.RuntimeDir() / "orbax" / "orbax-focus.js";
    EXPECT_EQ(kwin.Log().at(1), "loadScript " + script.string() + " orbax-focus");
    EXPECT_NE(kwin.ScriptText().find("workspace.windowActivated.connect(report)"), std::string::npos);

    // Same arguments as the accepted report below, so the sender is the one difference.
    EXPECT_EQ(ReportFocus(intruder, "steam_app_42", "game.exe").errorName(),
              QLatin1String("org.freedesktop.DBus.Error.AccessDenied"));
    // Leaves a wrongly accepted report 300 ms to reach the mouse before the total is compared with
    // 13.
    console.Drain(300ms);
    EXPECT_EQ(FeaturesAfter(console.Lines(), 0).size(), APPLY_REPORTS);

    const QDBusMessage accepted = ReportFocus(kwin.bus, "steam_app_42", "game.exe");
    EXPECT_EQ(accepted.type(), QDBusMessage::ReplyMessage) << accepted.errorMessage().toStdString();
    // Profile 3 differs in its fire time alone: that one report.
    EXPECT_TRUE(console.WaitFor(atLeast(APPLY_REPORTS + 1), TIMEOUT)) << orbax.Stderr().toStdString();
    // The switch by focus stays out of CurConfig, which keeps the profile set above.
    EXPECT_EQ(ReadIniString(config, "Init", "CurConfig", 8), "1");

    orbax.Terminate();
    ASSERT_TRUE(orbax.WaitForExit(TIMEOUT));
    EXPECT_EQ(kwin.Log().back(), "unloadScript orbax-focus") << orbax.Stderr().toStdString();
    EXPECT_FALSE(std::filesystem::exists(script));
    QDBusConnection::disconnectFromBus("intruder");
}

} // namespace
