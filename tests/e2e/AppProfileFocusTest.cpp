// SPDX-License-Identifier: GPL-2.0-or-later
// Profiles per application on a real X desktop: a private Xvfb with openbox keeping
// _NET_ACTIVE_WINDOW, two X clients with different WM_CLASS, the built orbax watching
// with --focus-source=x11 and the simulated mouse reporting what it was sent.
#include <gtest/gtest.h>

#include <QProcess>
#include <thread>

#include "FakeNotificationService.h"
#include "OrbaxRun.h"
#include "PrivateDbusSession.h"
#include "RecordingTransport.h"
#include "XvfbServer.h"

#include "config/ConfigStore.h"
#include "config/IniFile.h"
#include "device/ApplyConfiguration.h"
#include "device/SimProtocol.h"
#include "seams/Seams.h"
#include "ui/mainwindow/ProgramState.h"

// Last: Xlib's macros (None, KeyPress...) would bend Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace std::chrono_literals;

namespace {

constexpr auto TIMEOUT = 10s;
constexpr std::size_t APPLY_REPORTS = 13;

// openbox on the test's display, ended with the object.
class Openbox {
public:
    explicit Openbox(const std::string& display)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", QString::fromStdString(display));
        m_process.setProcessEnvironment(environment);
        m_process.start("openbox", {"--sm-disable"});
    }
    ~Openbox()
    {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
    bool Started() { return m_process.waitForStarted(5000); }

private:
    QProcess m_process;
};

// The test's own X client: plain windows with a WM_CLASS, activated the way a pager or
// taskbar asks the window manager to.
class XClient {
public:
    explicit XClient(const std::string& display) : m_display(XOpenDisplay(display.c_str())) {}
    ~XClient()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    bool Connected() const { return m_display != nullptr; }

    Window Open(const char* instance, const char* className)
    {
        const Window window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 10, 10, 200, 100, 0, 0, 0);
        XClassHint hint{const_cast<char*>(instance), const_cast<char*>(className)};
        XSetClassHint(m_display, window, &hint);
        XMapWindow(m_display, window);
        XFlush(m_display);
        return window;
    }

    // Asks until the window manager names the window active.
    bool Activate(Window window)
    {
        const Atom active = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
        for (auto end = std::chrono::steady_clock::now() + TIMEOUT; std::chrono::steady_clock::now() < end;) {
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = active;
            event.xclient.format = 32;
            event.xclient.data.l[0] = 2; // from a pager: honoured without focus-stealing rules
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent(m_display, DefaultRootWindow(m_display), False,
                       SubstructureRedirectMask | SubstructureNotifyMask, &event);
            XSync(m_display, False);
            std::this_thread::sleep_for(50ms);
            if (ActiveWindow(active) == window)
                return true;
        }
        return false;
    }

private:
    Window ActiveWindow(Atom active)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        Window window = None;
        if (XGetWindowProperty(m_display, DefaultRootWindow(m_display), active, 0, 1, False, XA_WINDOW, &type,
                               &format, &count, &after, &data)
                == Success
            && count == 1)
            window = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
        if (data)
            XFree(data);
        return window;
    }

    Display* m_display;
};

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

TEST(AppProfileFocusTest, ActivatingTheGameSendsItsProfile_AndTheOtherWindowTheUsersOwn_CurConfigUnchanged)
{
    EnsureCoreApplication();
    XvfbServer server{640, 480};
    ASSERT_FALSE(server.Display().empty()) << server.Error();
    Openbox openbox(server.Display());
    ASSERT_TRUE(openbox.Started()) << "openbox is not installed";
    XClient client(server.Display());
    ASSERT_TRUE(client.Connected());
    const Window game = client.Open("game.exe", "steam_app_42");
    const Window notes = client.Open("notes", "Notes");
    ASSERT_TRUE(client.Activate(notes));

    OrbaxInstall install;
    const auto config = install.ConfigFile();
    ASSERT_TRUE(WriteIniString(config, "Init", "CurConfig", "1"));
    ASSERT_TRUE(WriteIniString(config, "Init", "VER_SEL", "1"));
    ASSERT_TRUE(WriteIniString(config, "Config3", "FIRE_TIME", "200"));
    ASSERT_TRUE(WriteIniString(config, "Config3", "DPI_LEVEL", "2"));
    ASSERT_TRUE(WriteIniString(config, "AppProfiles", "Game.exe", "3"));
    const auto profile3 = ExpectedReports(config, 3);

    OrbaxProcess orbax(install,
                       {QString::fromStdString("--simulate-mouse=" + install.SocketPath().string()),
                        "--focus-source=x11"},
                       {QString::fromStdString("DISPLAY=" + server.Display())});
    SimConsole console(install.SocketPath());
    ASSERT_TRUE(console.Connect(TIMEOUT));
    ASSERT_TRUE(console.WaitFor([](const auto& lines) { return FeaturesAfter(lines, 0).size() >= APPLY_REPORTS; },
                                TIMEOUT));
    console.Drain(300ms); // the focused "notes" has no rule: nothing more comes
    const auto own = Bytes(FeaturesAfter(console.Lines(), 0));
    ASSERT_EQ(own.size(), APPLY_REPORTS) << orbax.Stderr().toStdString();
    ASSERT_NE(own, profile3);

    ASSERT_TRUE(client.Activate(game));
    auto atLeast = [](std::size_t n) {
        return [n](const std::vector<std::string>& lines) { return FeaturesAfter(lines, 0).size() >= n; };
    };
    ASSERT_TRUE(console.WaitFor(atLeast(2 * APPLY_REPORTS), TIMEOUT)) << orbax.Stderr().toStdString();
    auto sent = Bytes(FeaturesAfter(console.Lines(), 0));
    EXPECT_EQ(std::vector<std::string>(sent.begin() + APPLY_REPORTS, sent.end()), profile3);

    ASSERT_TRUE(client.Activate(notes));
    ASSERT_TRUE(console.WaitFor(atLeast(3 * APPLY_REPORTS), TIMEOUT));
    console.Drain(200ms);
    sent = Bytes(FeaturesAfter(console.Lines(), 0));
    EXPECT_EQ(std::vector<std::string>(sent.begin() + 2 * APPLY_REPORTS, sent.end()), own);

    EXPECT_EQ(ReadIniString(config, "Init", "CurConfig", 8), "1");
    EXPECT_EQ(ReadIniString(config, "Config3", "FIRE_TIME", 8), "200");
}

// The switches are told on the desktop, and while the game's profile is on the mouse its
// DPI button changes that profile, not the one being edited.
TEST(AppProfileFocusTest, SwitchesAreNotified_AndTheDpiButtonChangesTheGamesProfile)
{
    EnsureCoreApplication();
    PrivateDbusSession bus;
    ASSERT_FALSE(bus.Address().empty()) << bus.Error();
    FakeNotificationService service(bus.Address());
    ASSERT_TRUE(service.ok);
    XvfbServer server{640, 480};
    ASSERT_FALSE(server.Display().empty()) << server.Error();
    Openbox openbox(server.Display());
    ASSERT_TRUE(openbox.Started()) << "openbox is not installed";
    XClient client(server.Display());
    ASSERT_TRUE(client.Connected());
    const Window game = client.Open("game.exe", "steam_app_42");
    const Window notes = client.Open("notes", "Notes");
    ASSERT_TRUE(client.Activate(notes));

    OrbaxInstall install;
    const auto config = install.ConfigFile();
    ASSERT_TRUE(WriteIniString(config, "Init", "CurConfig", "1"));
    ASSERT_TRUE(WriteIniString(config, "Init", "VER_SEL", "1"));
    ASSERT_TRUE(WriteIniString(config, "Config1", "DPI_LEVEL", "0"));
    ASSERT_TRUE(WriteIniString(config, "Config3", "K5", "6")); // the DPI switch
    ASSERT_TRUE(WriteIniString(config, "Config3", "DPI_LEVEL", "0"));
    ASSERT_TRUE(WriteIniString(config, "Config3", "DPI_SET1", "6")); // 1600 DPI
    ASSERT_TRUE(WriteIniString(config, "Config3", "DPI_SET_EN1", "1"));
    ASSERT_TRUE(WriteIniString(config, "AppProfiles", "Game.exe", "3"));

    OrbaxProcess orbax(install,
                       {QString::fromStdString("--simulate-mouse=" + install.SocketPath().string()),
                        "--focus-source=x11"},
                       {QString::fromStdString("DISPLAY=" + server.Display()),
                        QString::fromStdString("DBUS_SESSION_BUS_ADDRESS=" + bus.Address())});
    SimConsole console(install.SocketPath());
    ASSERT_TRUE(console.Connect(TIMEOUT));
    auto atLeast = [](std::size_t n) {
        return [n](const std::vector<std::string>& lines) { return FeaturesAfter(lines, 0).size() >= n; };
    };
    ASSERT_TRUE(console.WaitFor(atLeast(APPLY_REPORTS), TIMEOUT));

    ASSERT_TRUE(client.Activate(game));
    ASSERT_TRUE(service.WaitForCalls(1, TIMEOUT)) << orbax.Stderr().toStdString();
    EXPECT_EQ(service.Calls()[0].summary, "Profile 3");
    EXPECT_EQ(service.Calls()[0].body, "Application rule: Game.exe");
    ASSERT_TRUE(console.WaitFor(atLeast(2 * APPLY_REPORTS), TIMEOUT));

    console.Send("press 246 1");
    console.Send("release 246");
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
