// SPDX-License-Identifier: GPL-2.0-or-later
// Profiles per application on a real X desktop: a private Xvfb with openbox keeping
// _NET_ACTIVE_WINDOW, two X clients with different WM_CLASS, the built orbax watching
// with --focus-source=x11 and the simulated mouse reporting what it was sent; rules
// changed through the running utility (`orbax --app-profile`) take effect at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "OrbaxRun.h"
#include "RecordingTransport.h"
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

    // Starts the utility and waits for its start-up apply; own: what it sent.
    void StartOrbax()
    {
        orbax = std::make_unique<OrbaxProcess>(
            install,
            QStringList{QString::fromStdString("--simulate-mouse=" + install.SocketPath().string()),
                        "--focus-source=x11"},
            QStringList{QString::fromStdString("DISPLAY=" + server.Display())});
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
    XWindowClient client{server.Display()};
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

} // namespace
