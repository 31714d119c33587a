// SPDX-License-Identifier: GPL-2.0-or-later
// Profiles per application on real desktops, the built orbax watching the focus and the
// simulated mouse reporting what it was sent: a private Xvfb with openbox keeping
// _NET_ACTIVE_WINDOW and two X clients with different WM_CLASS (--focus-source=x11),
// where rules changed through the running utility (`orbax --app-profile`) take effect at
// once and switches reach a notification service; a headless sway with the utility's own
// native window and an Xwayland game (its IPC socket, chosen by auto).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "FakeNotificationService.h"
#include "HeadlessSway.h"
#include "OrbaxRun.h"
#include "PrivateDbusSession.h"
#include "RecordingTransport.h"
#include "WaylandUser.h"
#include "XDesktop.h"
#include "XvfbServer.h"

#include "config/ConfigStore.h"
#include "config/IniFile.h"
#include "device/ApplyConfiguration.h"
#include "device/SimProtocol.h"
#include "seams/Seams.h"
#include "ui/mainwindow/ProgramState.h"

using namespace std::chrono_literals;

namespace {

constexpr auto TIMEOUT = 10s;
constexpr std::size_t APPLY_REPORTS = 13;

// The 13 reports a profile of the settings file gives, as the simulated mouse prints them.
std::vector<std::string> ExpectedReports(const std::filesystem::path& settings, int profile)
{
    ResetProgramState();
    RecordingTransport mouse;
    TheSeams().transport = &mouse;
    mouse.ConnectFeatureCollection(8);
    SendConfiguration(ReadProfile(settings, profile, false));
    std::vector<std::string> lines;
    for (const auto& bytes : mouse.ReportBytes())
        lines.push_back(HexBytes(bytes.data(), bytes.size()));
    ResetProgramState();
    return lines;
}

// A settings file where profile 3 surely differs from profile 1, and the game's rule.
void WriteGameRule(const std::filesystem::path& config)
{
    ASSERT_TRUE(WriteIniString(config, "Init", "CurConfig", "1"));
    ASSERT_TRUE(WriteIniString(config, "Init", "VER_SEL", "1"));
    ASSERT_TRUE(WriteIniString(config, "Config3", "FIRE_TIME", "200"));
    ASSERT_TRUE(WriteIniString(config, "Config3", "DPI_LEVEL", "2"));
    ASSERT_TRUE(WriteIniString(config, "AppProfiles", "Game.exe", "3"));
}

// (SimProtocol.h also names a function FeatureLine.)
std::vector<std::string> Bytes(const std::vector<struct FeatureLine>& lines)
{
    std::vector<std::string> bytes;
    for (const auto& line : lines)
        bytes.push_back(line.bytes);
    return bytes;
}

class AppProfileFocusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureCoreApplication();
        ASSERT_FALSE(server.Display().empty()) << server.Error();
        ASSERT_TRUE(openbox.Started()) << "openbox did not start on " << server.Display() << " (is it installed?)";
        ASSERT_TRUE(client.Connected());
        game = client.Open("game.exe", "steam_app_42");
        notes = client.Open("notes", "Notes");
        ASSERT_TRUE(client.Activate(notes));
        ASSERT_TRUE(WriteIniString(config, "Init", "CurConfig", "1"));
        ASSERT_TRUE(WriteIniString(config, "Init", "VER_SEL", "1"));
        ASSERT_TRUE(WriteIniString(config, "Config3", "FIRE_TIME", "200"));
        ASSERT_TRUE(WriteIniString(config, "Config3", "DPI_LEVEL", "2"));
        profile3 = ExpectedReports(config, 3);
    }

    // Starts the utility (with more of the environment) and waits for its start-up
    // apply; own: what it sent.
    void StartOrbax(const QStringList& environment = {})
    {
        orbax = std::make_unique<OrbaxProcess>(
            install,
            QStringList{QString::fromStdString("--simulate-mouse=" + install.SocketPath().string()),
                        "--focus-source=x11"},
            QStringList{QString::fromStdString("DISPLAY=" + server.Display())} + environment);
        console = std::make_unique<SimConsole>(install.SocketPath());
        ASSERT_TRUE(console->Connect(TIMEOUT));
        ASSERT_TRUE(console->WaitFor(AtLeast(APPLY_REPORTS), TIMEOUT));
        console->Drain(300ms); // the focused "notes" has no rule: nothing more comes
        own = Sent();
        ASSERT_EQ(own.size(), APPLY_REPORTS) << orbax->Stderr().toStdString();
        ASSERT_NE(own, profile3);
    }

    static std::function<bool(const std::vector<std::string>&)> AtLeast(std::size_t n)
    {
        return [n](const std::vector<std::string>& lines) { return FeaturesAfter(lines, 0).size() >= n; };
    }
    std::vector<std::string> Sent() const { return Bytes(FeaturesAfter(console->Lines(), 0)); }
    // The reports sent after the first `skip`.
    std::vector<std::string> SentAfter(std::size_t skip) const
    {
        const auto sent = Sent();
        return std::vector<std::string>(sent.begin() + static_cast<std::ptrdiff_t>(std::min(skip, sent.size())),
                                        sent.end());
    }

    struct Command {
        int code = -1;
        std::string out, err;
    };
    // `orbax --app-profile ...` on the same settings folder, as a script would run it.
    Command AppProfile(const QStringList& arguments)
    {
        OrbaxProcess process(install, QStringList{"--app-profile"} + arguments);
        Command result;
        if (process.WaitForExit(TIMEOUT))
            result = {process.ExitCode(), process.Stdout().toStdString(), process.Stderr().toStdString()};
        return result;
    }

    XvfbServer server{640, 480};
    Openbox openbox{server.Display()};
    XClient client{server.Display()};
    unsigned long game = 0, notes = 0;
    OrbaxInstall install;
    std::filesystem::path config = install.ConfigFile();
    std::vector<std::string> profile3, own;
    std::unique_ptr<OrbaxProcess> orbax;
    std::unique_ptr<SimConsole> console;
};

TEST_F(AppProfileFocusTest, ActivatingTheGameSendsItsProfile_AndTheOtherWindowTheUsersOwn_CurConfigUnchanged)
{
    ASSERT_TRUE(WriteIniString(config, "AppProfiles", "Game.exe", "3"));
    StartOrbax();

    ASSERT_TRUE(client.Activate(game));
    ASSERT_TRUE(console->WaitFor(AtLeast(2 * APPLY_REPORTS), TIMEOUT)) << orbax->Stderr().toStdString();
    EXPECT_EQ(SentAfter(APPLY_REPORTS), profile3);

    ASSERT_TRUE(client.Activate(notes));
    ASSERT_TRUE(console->WaitFor(AtLeast(3 * APPLY_REPORTS), TIMEOUT));
    console->Drain(200ms);
    EXPECT_EQ(SentAfter(2 * APPLY_REPORTS), own);

    EXPECT_EQ(ReadIniString(config, "Init", "CurConfig", 8), "1");
    EXPECT_EQ(ReadIniString(config, "Config3", "FIRE_TIME", 8), "200");
}

TEST_F(AppProfileFocusTest, RuleOfTheFocusedAppChangedThroughTheRunningUtility_TheMouseFollowsAtOnce)
{
    StartOrbax();
    ASSERT_TRUE(client.Activate(game));
    console->Drain(300ms);
    ASSERT_EQ(Sent().size(), APPLY_REPORTS) << "no rule yet";

    Command set = AppProfile({"set", "STEAM_APP_42", "3"});
    ASSERT_EQ(set.code, 0) << set.err;
    EXPECT_EQ(set.out, "");
    ASSERT_TRUE(console->WaitFor(AtLeast(2 * APPLY_REPORTS), TIMEOUT)) << orbax->Stderr().toStdString();
    EXPECT_EQ(SentAfter(APPLY_REPORTS), profile3);

    const Command list = AppProfile({"list"});
    EXPECT_EQ(list.code, 0) << list.err;
    EXPECT_EQ(list.out, "STEAM_APP_42=3\n");
    set = AppProfile({"set", "steam_app_42", "3"});
    EXPECT_EQ(set.code, 0) << set.err;
    console->Drain(300ms);
    EXPECT_EQ(Sent().size(), 2 * APPLY_REPORTS) << "the mouse has that profile already";

    const Command remove = AppProfile({"remove", "steam_app_42"});
    ASSERT_EQ(remove.code, 0) << remove.err;
    ASSERT_TRUE(console->WaitFor(AtLeast(3 * APPLY_REPORTS), TIMEOUT));
    EXPECT_EQ(SentAfter(2 * APPLY_REPORTS), own);

    const Command unknown = AppProfile({"remove", "steam_app_42"});
    EXPECT_NE(unknown.code, 0);
    EXPECT_EQ(unknown.err, "orbax: no rule for 'steam_app_42'\n");
    const Command bad = AppProfile({"set", "game.exe", "7"});
    EXPECT_NE(bad.code, 0);
    EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1) << bad.err;
    console->Drain(200ms);
    EXPECT_EQ(Sent().size(), 3 * APPLY_REPORTS);
    EXPECT_EQ(ReadIniString(config, "Init", "CurConfig", 8), "1");
    EXPECT_TRUE(orbax->IsRunning());
}

TEST(AppProfileSwayTest, UnderSway_FocusMovesBetweenANativeWindowAnXwaylandGameAndNoWindow_TheProfileFollows)
{
    HeadlessSway sway;
    if (!sway.Error().empty())
        GTEST_SKIP() << "no headless sway on this machine: " << sway.Error();
    WaylandUser user(sway.WaylandSocket(), HeadlessSway::WIDTH, HeadlessSway::HEIGHT);
    if (!user.Error().empty())
        GTEST_SKIP() << "sway takes no virtual input: " << user.Error();
    PrivateDbusSession bus;
    ASSERT_FALSE(bus.Address().empty()) << bus.Error();
    XClient client(sway.XDisplay());
    ASSERT_TRUE(client.Connected());
    client.Open("game.exe", "steam_app_42"); // titled after its instance
    ASSERT_TRUE(sway.WaitForWindow("game.exe", TIMEOUT));
    ASSERT_TRUE(sway.WindowCommand("game.exe", "move position 0 0")); // clear of the utility's window

    // The native window is the utility's own (app id org.orbax.orbax): only the compositor
    // knows a native app_id, so its rule proves the source is sway's.
    OrbaxInstall install;
    const auto config = install.ConfigFile();
    WriteGameRule(config);
    ASSERT_TRUE(WriteIniString(config, "Config2", "FIRE_TIME", "150"));
    ASSERT_TRUE(WriteIniString(config, "AppProfiles", "org.orbax.orbax", "2"));
    const auto profile1 = ExpectedReports(config, 1);
    const auto profile2 = ExpectedReports(config, 2);
    const auto profile3 = ExpectedReports(config, 3);
    ASSERT_NE(profile1, profile2);
    ASSERT_NE(profile2, profile3);

    // A sway session as the utility meets it, on Qt's Wayland platform so its window is
    // native; the focus source is left to auto.
    OrbaxProcess orbax(install, {QString::fromStdString("--simulate-mouse=" + install.SocketPath().string())},
                       {QString::fromStdString("WAYLAND_DISPLAY=" + sway.WaylandSocket()),
                        QString::fromStdString("DISPLAY=" + sway.XDisplay()),
                        QString::fromStdString("SWAYSOCK=" + sway.IpcSocket()), "XDG_SESSION_TYPE=wayland",
                        QString::fromStdString("DBUS_SESSION_BUS_ADDRESS=" + bus.Address()),
                        "QT_QPA_PLATFORM=wayland"});
    SimConsole console(install.SocketPath());
    ASSERT_TRUE(console.Connect(TIMEOUT)) << orbax.Stderr().toStdString();
    const QString title = QStringLiteral("ORBAX GAMING MOUSE");
    ASSERT_TRUE(sway.WaitForWindow(title, TIMEOUT)) << orbax.Stderr().toStdString();
    ASSERT_TRUE(sway.WindowCommand(title, "focus"));
    console.Drain(500ms);
    auto sent = Bytes(FeaturesAfter(console.Lines(), 0));
    ASSERT_GE(sent.size(), APPLY_REPORTS) << orbax.Stderr().toStdString();
    EXPECT_EQ(std::vector<std::string>(sent.end() - APPLY_REPORTS, sent.end()), profile2)
        << orbax.Stderr().toStdString();
    std::size_t count = sent.size();

    // Each step sends one whole profile.
    auto expectNext = [&](const std::vector<std::string>& profile, const char* step) {
        const auto arrived = [&](const auto& lines) { return FeaturesAfter(lines, 0).size() >= count + APPLY_REPORTS; };
        ASSERT_TRUE(console.WaitFor(arrived, TIMEOUT))
            << step << ": " << orbax.Stderr().toStdString();
        console.Drain(200ms);
        sent = Bytes(FeaturesAfter(console.Lines(), 0));
        EXPECT_EQ(std::vector<std::string>(sent.begin() + long(count), sent.end()), profile) << step;
        count = sent.size();
    };

    const auto game = sway.VisibleWindow("game.exe");
    ASSERT_TRUE(game);
    user.SetOrigin({game->x(), game->y()});
    user.Click({20, 20});
    expectNext(profile3, "the user clicks into the Xwayland game");
    ASSERT_TRUE(sway.WindowCommand(title, "focus"));
    expectNext(profile2, "back to the native window");
    ASSERT_TRUE(sway.Command("workspace 2"));
    expectNext(profile1, "an empty workspace: the user's own profile");

    EXPECT_EQ(ReadIniString(config, "Init", "CurConfig", 8), "1");
    EXPECT_TRUE(orbax.IsRunning());
    EXPECT_EQ(orbax.Stderr().indexOf("application profiles"), -1) << orbax.Stderr().toStdString();
}

// The switches are told on the desktop, and while the game's profile is on the mouse its
// DPI button changes that profile, not the one being edited.
TEST_F(AppProfileFocusTest, SwitchesAreNotified_AndTheDpiButtonChangesTheGamesProfile)
{
    PrivateDbusSession bus;
    ASSERT_FALSE(bus.Address().empty()) << bus.Error();
    FakeNotificationService service(bus.Address());
    ASSERT_TRUE(service.ok);
    ASSERT_TRUE(WriteIniString(config, "Config1", "DPI_LEVEL", "0"));
    ASSERT_TRUE(WriteIniString(config, "Config3", "K5", "6")); // the DPI switch
    ASSERT_TRUE(WriteIniString(config, "Config3", "DPI_LEVEL", "0"));
    ASSERT_TRUE(WriteIniString(config, "Config3", "DPI_SET1", "6")); // 1600 DPI
    ASSERT_TRUE(WriteIniString(config, "Config3", "DPI_SET_EN1", "1"));
    ASSERT_TRUE(WriteIniString(config, "AppProfiles", "Game.exe", "3"));
    StartOrbax({QString::fromStdString("DBUS_SESSION_BUS_ADDRESS=" + bus.Address())});

    ASSERT_TRUE(client.Activate(game));
    ASSERT_TRUE(service.WaitForCalls(1, TIMEOUT)) << orbax->Stderr().toStdString();
    EXPECT_EQ(service.Calls()[0].summary, "Profile 3");
    EXPECT_EQ(service.Calls()[0].body, "Application rule: Game.exe");
    ASSERT_TRUE(console->WaitFor(AtLeast(2 * APPLY_REPORTS), TIMEOUT));

    console->Send("press 246 1");
    console->Send("release 246");
    ASSERT_TRUE(service.WaitForCalls(2, TIMEOUT));
    EXPECT_EQ(service.Calls()[1].summary, "DPI 1600");
    EXPECT_EQ(service.Calls()[1].body, "Profile 3, DPI level 2");
    EXPECT_EQ(ReadIniString(config, "Config3", "DPI_LEVEL", 8), "1");
    EXPECT_EQ(ReadIniString(config, "Config1", "DPI_LEVEL", 8), "0");

    ASSERT_TRUE(client.Activate(notes));
    ASSERT_TRUE(service.WaitForCalls(3, TIMEOUT));
    const auto calls = service.Calls();
    EXPECT_EQ(calls[2].summary, "Profile 1");
    EXPECT_EQ(calls[2].body, "Your own profile is back");
    EXPECT_EQ(calls[2].replacesId, calls[1].answeredId);
    EXPECT_EQ(ReadIniString(config, "Config1", "DPI_LEVEL", 8), "0");
}

} // namespace
