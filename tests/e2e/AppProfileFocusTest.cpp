// SPDX-License-Identifier: GPL-2.0-or-later
// Profiles per application on real desktops, the built orbax watching the focus and the
// simulated mouse reporting what it was sent: a private Xvfb with openbox keeping
// _NET_ACTIVE_WINDOW and two X clients with different WM_CLASS (--focus-source=x11),
// where rules changed through the running utility (`orbax --app-profile`) take effect at
// once and switches reach a notification service, a killed game that leaves openbox
// naming its window gives the user's own profile back, focus storms reach the mouse only
// as settled switches, a DPI level chosen on the mouse survives a game, and a replug or a
// resume during a game gives the game's profile; a headless sway with the utility's
// own native window and an Xwayland game (its IPC socket, chosen by auto), and the same
// sway through the window list it publishes (--focus-source=wlr), up to its end.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QRegularExpression>
#include <thread>

#include "FakeNotificationService.h"
#include "FakeSeams.h"
#include "HeadlessSway.h"
#include "OrbaxRun.h"
#include "PollUntil.h"
#include "PrivateDbusSession.h"
#include "WaylandUser.h"
#include "WrittenBytes.h"
#include "XDesktop.h"
#include "XvfbServer.h"

#include "config/ConfigStore.h"
#include "config/IniFile.h"
#include "device/ApplyConfiguration.h"
#include "device/SimProtocol.h"
#include "ui/mainwindow/ProgramState.h"

using namespace std::chrono_literals;

namespace {

constexpr auto TIMEOUT = 10s;
constexpr std::size_t APPLY_REPORTS = 13;

// The 13 reports a profile of the settings file gives, as the simulated mouse prints them.
std::vector<std::string> ExpectedReports(const std::filesystem::path& settings, int profile)
{
    ResetProgramState();
    FakeSeams fakes;
    fakes.Install(FakeDevice{});
    SendConfiguration(ReadProfile(settings, profile, false));
    std::vector<std::string> lines;
    for (const auto& bytes : fakes.mouse.ReportBytes())
        lines.push_back(HexBytes(bytes.data(), bytes.size()));
    ResetProgramState();
    return lines;
}

// The reports a switch from profile `from` to profile `to` sends: those that differ, as
// their commands write them.
std::vector<std::string> ExpectedSwitch(const std::filesystem::path& settings, int from, int to)
{
    const auto had = WrittenBytes(ExpectedReports(settings, from));
    const auto wanted = WrittenBytes(ExpectedReports(settings, to));
    std::vector<std::string> changed;
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (had[i] != wanted[i])
            changed.push_back(wanted[i]);
    return changed;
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

// Each focus step sends what differs of one profile (ExpectedSwitch): waits for it after
// the `count` reports sent so far and checks it; count then includes it.
void ExpectNextProfile(SimConsole& console, std::size_t& count, const std::vector<std::string>& change,
                       const std::function<std::string()>& step)
{
    const auto arrived = [&](const auto& lines) { return FeaturesAfter(lines, 0).size() >= count + change.size(); };
    ASSERT_TRUE(console.WaitFor(arrived, TIMEOUT)) << step();
    console.Drain(200ms);
    const auto sent = Bytes(FeaturesAfter(console.Lines(), 0));
    EXPECT_EQ(WrittenBytes(std::vector<std::string>(sent.begin() + long(count), sent.end())), change) << step();
    count = sent.size();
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
        toGame = ExpectedSwitch(config, 1, 3);
        toOwn = ExpectedSwitch(config, 3, 1);
    }

    // Starts the utility (with more of the environment) and waits for its start-up
    // apply; own: what it sent.
    void StartOrbax(const QStringList& environment = {}, const QStringList& arguments = {})
    {
        orbax = std::make_unique<OrbaxProcess>(
            install,
            QStringList{QString::fromStdString("--simulate-mouse=" + install.SocketPath().string()),
                        "--focus-source=x11"}
                + arguments,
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
    std::vector<std::string> toGame, toOwn; // what a switch to the game and back sends
    std::unique_ptr<OrbaxProcess> orbax;
    std::unique_ptr<SimConsole> console;
};

TEST_F(AppProfileFocusTest, ActivatingTheGameSendsItsProfile_AndTheOtherWindowTheUsersOwn_CurConfigUnchanged)
{
    ASSERT_TRUE(WriteIniString(config, "AppProfiles", "Game.exe", "3"));
    StartOrbax();

    std::size_t count = APPLY_REPORTS;
    ASSERT_TRUE(client.Activate(game));
    ExpectNextProfile(*console, count, toGame, [&] { return "the game: " + orbax->Stderr().toStdString(); });
    ASSERT_TRUE(client.Activate(notes));
    ExpectNextProfile(*console, count, toOwn, [&] { return "back: " + orbax->Stderr().toStdString(); });

    EXPECT_EQ(ReadIniString(config, "Init", "CurConfig", 8), "1");
    EXPECT_EQ(ReadIniString(config, "Config3", "FIRE_TIME", 8), "200");
}

TEST_F(AppProfileFocusTest, RuleOfTheFocusedAppChangedThroughTheRunningUtility_TheMouseFollowsAtOnce)
{
    StartOrbax();
    ASSERT_TRUE(client.Activate(game));
    console->Drain(300ms);
    ASSERT_EQ(Sent().size(), APPLY_REPORTS) << "no rule yet";

    std::size_t count = APPLY_REPORTS;
    Command set = AppProfile({"set", "STEAM_APP_42", "3"});
    ASSERT_EQ(set.code, 0) << set.err;
    EXPECT_EQ(set.out, "");
    ExpectNextProfile(*console, count, toGame, [&] { return "set: " + orbax->Stderr().toStdString(); });

    const Command list = AppProfile({"list"});
    EXPECT_EQ(list.code, 0) << list.err;
    EXPECT_EQ(list.out, "STEAM_APP_42=3\n");
    set = AppProfile({"set", "steam_app_42", "3"});
    EXPECT_EQ(set.code, 0) << set.err;
    console->Drain(300ms);
    EXPECT_EQ(Sent().size(), count) << "the mouse has that profile already";

    const Command remove = AppProfile({"remove", "steam_app_42"});
    ASSERT_EQ(remove.code, 0) << remove.err;
    ExpectNextProfile(*console, count, toOwn, [&] { return "remove: " + orbax->Stderr().toStdString(); });

    const Command unknown = AppProfile({"remove", "steam_app_42"});
    EXPECT_NE(unknown.code, 0);
    EXPECT_EQ(unknown.err, "orbax: no rule for 'steam_app_42'\n");
    const Command bad = AppProfile({"set", "game.exe", "7"});
    EXPECT_NE(bad.code, 0);
    EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1) << bad.err;
    console->Drain(200ms);
    EXPECT_EQ(Sent().size(), count);
    EXPECT_EQ(ReadIniString(config, "Init", "CurConfig", 8), "1");
    EXPECT_TRUE(orbax->IsRunning());
}

TEST_F(AppProfileFocusTest, TwentyThousandRules_TheRightOneMatches_EditsFromOutsideAndOurOwnTakeEffectWithoutARestart)
{
    ASSERT_TRUE(WriteIniString(config, "AppProfiles", "Game.exe", "3"));
    {
        std::ofstream rules(config, std::ios::app); // the section is the file's last
        for (int i = 0; i < 20000; ++i)
            rules << "other.app." << i << "=" << 1 + i % 5 << "\n";
    }
    StartOrbax();
    std::size_t count = APPLY_REPORTS;
    ASSERT_TRUE(client.Activate(game));
    ExpectNextProfile(*console, count, toGame, [] { return "the game's rule among 20,000"; });
    ASSERT_TRUE(client.Activate(notes));
    ExpectNextProfile(*console, count, toOwn, [] { return "back to the window without a rule"; });

    // A hand edit in place gives the focused window a rule: no focus change, no restart.
    // (The start-up's save put the profiles' sections after the rules.)
    std::string text = TempFolder::Read(config);
    text.insert(text.find('\n', text.find("[AppProfiles]")) + 1, "Notes=3\n");
    std::ofstream(config, std::ios::trunc) << text;
    ExpectNextProfile(*console, count, toGame, [] { return "an edit in place"; });
    // An editor that saves a new file over the old one takes the rule away again.
    text.erase(text.find("Notes=3\n"), std::string("Notes=3\n").size());
    const auto saved = install.Folder() / "config.ini.saved";
    TempFolder::Write(saved, text);
    std::filesystem::rename(saved, config);
    ExpectNextProfile(*console, count, toOwn, [] { return "a file saved over it"; });

    // Our own edit, after the replace: the watch followed the new file.
    const Command set = AppProfile({"set", "notes", "3"});
    ASSERT_EQ(set.code, 0) << set.err;
    ExpectNextProfile(*console, count, toGame, [] { return "our own rule edit"; });
    std::ofstream(config, std::ios::app) << "\n; a comment changes no rule\n";
    console->Drain(500ms);
    EXPECT_EQ(Sent().size(), count);
}

// The focused game's process ends while it is the only window (its connection goes, and
// its window with it): openbox 3.6 leaves _NET_ACTIVE_WINDOW naming the destroyed window,
// which counts as no window.
TEST(AppProfileX11Test, TheOnlyWindowTheFocusedGameIsKilled_TheUsersOwnProfileComesBack)
{
    EnsureCoreApplication();
    XvfbServer server{640, 480};
    ASSERT_FALSE(server.Display().empty()) << server.Error();
    Openbox openbox{server.Display()};
    ASSERT_TRUE(openbox.Started()) << "openbox did not start on " << server.Display();
    OrbaxInstall install;
    const auto config = install.ConfigFile();
    WriteGameRule(config);
    const auto toGame = ExpectedSwitch(config, 1, 3);
    const auto toOwn = ExpectedSwitch(config, 3, 1);
    OrbaxProcess orbax(install,
                       {QString::fromStdString("--simulate-mouse=" + install.SocketPath().string()),
                        "--focus-source=x11"},
                       {QString::fromStdString("DISPLAY=" + server.Display())});
    SimConsole console(install.SocketPath());
    ASSERT_TRUE(console.Connect(TIMEOUT)) << orbax.Stderr().toStdString();
    ASSERT_TRUE(console.WaitFor([](const auto& lines) { return FeaturesAfter(lines, 0).size() >= APPLY_REPORTS; },
                                TIMEOUT));
    console.Drain(300ms);
    std::size_t count = FeaturesAfter(console.Lines(), 0).size();
    ASSERT_EQ(count, APPLY_REPORTS);

    auto game = std::make_unique<XClient>(server.Display());
    ASSERT_TRUE(game->Activate(game->Open("game.exe", "steam_app_42")));
    ExpectNextProfile(console, count, toGame, [&] { return "the game: " + orbax.Stderr().toStdString(); });
    game.reset();
    ExpectNextProfile(console, count, toOwn, [&] { return "the game killed: " + orbax.Stderr().toStdString(); });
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
    // The game may have had the focus for a moment before the utility's window: the last
    // switch went to profile 2, from the user's own or from the game's.
    const auto switched = WrittenBytes(std::vector<std::string>(sent.begin() + APPLY_REPORTS, sent.end()));
    const auto endsWith = [&](const std::vector<std::string>& last) {
        return switched.size() >= last.size() && std::equal(last.rbegin(), last.rend(), switched.rbegin());
    };
    EXPECT_TRUE(switched == ExpectedSwitch(config, 1, 2) || endsWith(ExpectedSwitch(config, 3, 2)))
        << orbax.Stderr().toStdString();
    std::size_t count = sent.size();

    auto expectNext = [&](const std::vector<std::string>& change, const char* step) {
        ExpectNextProfile(console, count, change, [&] { return step + (": " + orbax.Stderr().toStdString()); });
    };

    const auto game = sway.VisibleWindow("game.exe");
    ASSERT_TRUE(game);
    user.SetOrigin({game->x(), game->y()});
    user.Click({20, 20});
    expectNext(ExpectedSwitch(config, 2, 3), "the user clicks into the Xwayland game");
    ASSERT_TRUE(sway.WindowCommand(title, "focus"));
    expectNext(ExpectedSwitch(config, 3, 2), "back to the native window");
    ASSERT_TRUE(sway.Command("workspace 2"));
    expectNext(ExpectedSwitch(config, 2, 1), "an empty workspace: the user's own profile");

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
    ASSERT_TRUE(console->WaitFor(AtLeast(APPLY_REPORTS + 1), TIMEOUT));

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

// 1,000 activations asked alternately, 2 ms apart: the mouse hears only settled switches
// (a loaded machine may let the odd pause in the storm settle), each one whole, and the
// last focus decides, for a storm ending on the game and one ending back on the notes.
TEST_F(AppProfileFocusTest, AThousandAlternations_ReachTheMouseAsSettledSwitches_TheLastFocusDecides)
{
    ASSERT_TRUE(WriteIniString(config, "AppProfiles", "Game.exe", "3"));
    StartOrbax();
    ASSERT_EQ(toGame.size(), toOwn.size());
    for (const bool endOnGame : {true, false}) {
        SCOPED_TRACE(endOnGame ? "ending on the game" : "ending on the notes");
        const std::size_t before = Sent().size();
        const auto started = std::chrono::steady_clock::now();
        for (int i = 1; i <= 1000; ++i) {
            client.RequestActivation((i % 2 == 0) == endOnGame ? game : notes);
            std::this_thread::sleep_until(started + i * 2ms);
        }
        console->Drain(1s);
        const auto sent = WrittenBytes(SentAfter(before));
        // Whole switches only, alternating, the last one to where the focus stays.
        ASSERT_EQ(sent.size() % toGame.size(), 0u);
        const std::size_t switches = sent.size() / toGame.size();
        EXPECT_LE(switches, 50u) << "1,000 alternations, each switch one would send unsettled";
        const auto& last = endOnGame ? toGame : toOwn;
        ASSERT_GE(switches, endOnGame ? 1u : 0u);
        if (switches > 0) {
            EXPECT_EQ(std::vector<std::string>(sent.end() - long(toGame.size()), sent.end()), last);
        }
        EXPECT_EQ(client.ActiveWindow(), endOnGame ? game : notes);
    }
    EXPECT_TRUE(orbax->IsRunning());
}

// The user's DPI level chosen with the mouse's own button comes back whole after a game.
TEST_F(AppProfileFocusTest, ADpiLevelChosenOnTheMouse_ComesBackWhenTheGameLosesTheFocus)
{
    ASSERT_TRUE(WriteIniString(config, "AppProfiles", "Game.exe", "3"));
    StartOrbax();
    std::size_t count = APPLY_REPORTS;
    // K5, the DPI switch of the defaults (event 246): the mouse goes to level 3 and says so.
    console->Send("press 246 3");
    console->Send("release 246");
    ASSERT_TRUE(PollUntil([&] { return ReadIniString(config, "Config1", "DPI_LEVEL", 8) == "3"; }, TIMEOUT, 20ms));
    console->Drain(200ms);
    ASSERT_EQ(Sent().size(), count) << "the mouse switched by itself";

    ASSERT_TRUE(client.Activate(game));
    ExpectNextProfile(*console, count, toGame, [&] { return "the game: " + orbax->Stderr().toStdString(); });
    // The way back as from profile 1, but every DPI stage (07 09) carries level 3 (0x43).
    std::vector<std::string> expected = toOwn;
    int stages = 0;
    for (std::string& report : expected)
        if (report.starts_with("07 09 40")) {
            report.replace(6, 2, "43");
            ++stages;
        }
    ASSERT_EQ(stages, 4);
    ASSERT_TRUE(client.Activate(notes));
    ExpectNextProfile(*console, count, expected, [&] { return "back: " + orbax->Stderr().toStdString(); });
}

// A replug and a resume while the game has the focus give the game's profile whole, and
// the button the game's profile gives a media key keeps playing it.
TEST_F(AppProfileFocusTest, AReplugOrAResumeDuringTheGame_GivesTheGamesProfile_AndItsMediaKeyPlays)
{
    PrivateDbusSession systemBus;
    ASSERT_FALSE(systemBus.Address().empty()) << systemBus.Error();
    ASSERT_TRUE(WriteIniString(config, "Config3", "K3", "25")); // a media key on event 245
    profile3 = ExpectedReports(config, 3);
    ASSERT_TRUE(WriteIniString(config, "AppProfiles", "Game.exe", "3"));
    StartOrbax({"DBUS_SYSTEM_BUS_ADDRESS=" + QString::fromStdString(systemBus.Address())}, {"--wait-for-mouse"});
    ASSERT_TRUE(client.Activate(game));
    ASSERT_TRUE(console->WaitFor(AtLeast(APPLY_REPORTS + 1), TIMEOUT));
    console->Drain(300ms);

    auto expectGameWhole = [&](const char* step) {
        const std::size_t before = Sent().size();
        ASSERT_TRUE(console->WaitFor(AtLeast(before + APPLY_REPORTS), TIMEOUT)) << step;
        console->Drain(300ms);
        EXPECT_EQ(WrittenBytes(SentAfter(before)), WrittenBytes(profile3)) << step;
    };
    console->Send("unplug");
    console->Drain(300ms);
    const std::size_t beforePlug = Sent().size();
    console->Send("plug");
    ASSERT_TRUE(console->WaitFor(AtLeast(beforePlug + APPLY_REPORTS), TIMEOUT)) << orbax->Stderr().toStdString();
    console->Drain(300ms);
    EXPECT_EQ(WrittenBytes(SentAfter(beforePlug)), WrittenBytes(profile3)) << "the replug";

    // The media key of the game's profile, not the page's K3.
    const std::size_t beforePress = Sent().size();
    console->Send("press 245");
    console->Send("release 245");
    ASSERT_TRUE(console->WaitFor(AtLeast(beforePress + 1), TIMEOUT));
    EXPECT_EQ(SentAfter(beforePress)[0].substr(0, 5), "07 17") << "a consumer key";

    // logind's resume.
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(systemBus.Address()), "fake-login1");
    ASSERT_TRUE(bus.isConnected());
    const auto deadline = std::chrono::steady_clock::now() + TIMEOUT;
    while (bus.interface()->registeredServiceNames().value().filter(QRegularExpression("^:")).size() < 2
           && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.login1")));
    console->Drain(300ms);
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                     QStringLiteral("org.freedesktop.login1.Manager"),
                                                     QStringLiteral("PrepareForSleep"));
    signal << false;
    ASSERT_TRUE(bus.send(signal));
    expectGameWhole("the resume");
    QDBusConnection::disconnectFromBus("fake-login1");

    // Leaving the game gives the user's own back as ever.
    std::size_t count = Sent().size();
    ASSERT_TRUE(client.Activate(notes));
    ExpectNextProfile(*console, count, ExpectedSwitch(config, 3, 1), [&] { return orbax->Stderr().toStdString(); });
}

// The CPU time the process has used so far, in clock ticks.
long CpuTicks(qint64 pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2)); // the name may hold spaces
    std::string field;
    long user = 0, system = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            user = std::stol(field);
        if (i == 15)
            system = std::stol(field);
    }
    return user + system;
}

// Any wlroots compositor through the window list it publishes: sway's here, with its IPC
// socket kept from the utility so that only the list can tell it. Native windows by their
// app id, an Xwayland game by the class sway gives it, an empty workspace as no window,
// and the compositor's end told once while the utility keeps running.
TEST(AppProfileWlrTest, UnderSway_TheWindowListSwitchesProfiles_AndTheCompositorsEndIsToldOnce)
{
    HeadlessSway sway;
    if (!sway.Error().empty())
        GTEST_SKIP() << "no headless sway on this machine: " << sway.Error();
    if (QStandardPaths::findExecutable("foot").isEmpty())
        GTEST_SKIP() << "foot is not installed (a Wayland client with an app id of ours)";
    auto startFoot = [&](const QString& appId) {
        auto foot = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("WAYLAND_DISPLAY", QString::fromStdString(sway.WaylandSocket()));
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(sway.RuntimeDir()));
        foot->setProcessEnvironment(env);
        foot->start("foot", {"--app-id=" + appId, "--title=" + appId, "sleep", "600"});
        return foot;
    };
    const auto footA = startFoot("orbax.test.a");
    const auto footB = startFoot("orbax.test.b");
    ASSERT_TRUE(sway.WaitForWindow("orbax.test.a", TIMEOUT));
    ASSERT_TRUE(sway.WaitForWindow("orbax.test.b", TIMEOUT));
    auto client = std::make_unique<XClient>(sway.XDisplay());
    ASSERT_TRUE(client->Connected());
    client->Open("game.exe", "steam_app_42");
    ASSERT_TRUE(sway.WaitForWindow("game.exe", TIMEOUT));
    ASSERT_TRUE(sway.WindowCommand("orbax.test.b", "focus")); // no rule: the start sends the user's own

    OrbaxInstall install;
    const auto config = install.ConfigFile();
    WriteGameRule(config);
    ASSERT_TRUE(WriteIniString(config, "Config2", "FIRE_TIME", "150"));
    ASSERT_TRUE(WriteIniString(config, "AppProfiles", "orbax.test.a", "2"));
    ASSERT_TRUE(WriteIniString(config, "AppProfiles", "steam_app_42", "3"));
    OrbaxProcess orbax(install,
                       {QString::fromStdString("--simulate-mouse=" + install.SocketPath().string()),
                        "--focus-source=wlr"},
                       {QString::fromStdString("WAYLAND_DISPLAY=" + sway.WaylandSocket()),
                        QString::fromStdString("DISPLAY=" + sway.XDisplay()), "XDG_SESSION_TYPE=wayland"});
    SimConsole console(install.SocketPath());
    ASSERT_TRUE(console.Connect(TIMEOUT)) << orbax.Stderr().toStdString();
    ASSERT_TRUE(console.WaitFor([](const auto& lines) { return FeaturesAfter(lines, 0).size() >= APPLY_REPORTS; },
                                TIMEOUT));
    console.Drain(500ms);
    std::size_t count = FeaturesAfter(console.Lines(), 0).size();
    ASSERT_EQ(count, APPLY_REPORTS) << orbax.Stderr().toStdString();

    const struct {
        QString command;
        int from, to;
        const char* step;
    } steps[] = {
        {"[app_id=\"orbax.test.a\"] focus", 1, 2, "a native window with a rule"},
        {"[app_id=\"orbax.test.b\"] focus", 2, 1, "a native window without one: the user's own"},
        {"[title=\"game.exe\"] focus", 1, 3, "the Xwayland game, by its class"},
        {"workspace 2", 3, 1, "an empty workspace: the user's own"},
        {"[app_id=\"orbax.test.a\"] focus", 1, 2, "back to the window with a rule"},
    };
    for (const auto& [command, from, to, step] : steps) {
        ASSERT_TRUE(sway.Command(command)) << step;
        ExpectNextProfile(console, count, ExpectedSwitch(config, from, to),
                          [&] { return step + (": " + orbax.Stderr().toStdString()); });
    }

    // The game's client goes first: Xwayland dies with the compositor, and Xlib ends a
    // program whose display is gone.
    client.reset();
    console.Drain(300ms);
    EXPECT_EQ(FeaturesAfter(console.Lines(), 0).size(), count) << "a window without the focus closed";
    sway.Kill();
    const QString told = QStringLiteral("application profiles: wlr: ");
    QString err;
    ASSERT_TRUE(PollUntil(
        [&] {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            err += orbax.Stderr();
            return err.contains(told);
        },
        TIMEOUT, 20ms))
        << err.toStdString() << (orbax.IsRunning() ? "" : "(the utility ended)");
    // Said once, nothing sent (the mouse keeps its profile), and the end does not keep
    // the utility busy.
    const long before = CpuTicks(orbax.Pid());
    console.Drain(1s);
    const long used = CpuTicks(orbax.Pid()) - before;
    EXPECT_LT(used, sysconf(_SC_CLK_TCK) / 2) << "CPU ticks in a second after the compositor's end";
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    err += orbax.Stderr();
    EXPECT_EQ(err.count(told), 1) << err.toStdString();
    EXPECT_EQ(FeaturesAfter(console.Lines(), 0).size(), count);
    EXPECT_TRUE(orbax.IsRunning());
    EXPECT_EQ(ReadIniString(config, "Init", "CurConfig", 8), "1");
}

} // namespace
