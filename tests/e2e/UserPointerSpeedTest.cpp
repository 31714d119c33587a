// SPDX-License-Identifier: GPL-2.0-or-later
// The desktop pointer speed the user had, on a private X server: every end puts back what
// `xset m 7/2 4` set, and after a kill -9 the next start puts it back first.
#include <gtest/gtest.h>

#include <QThread>
#include <algorithm>
#include <array>

#include "config/IniFile.h"
#include "OrbaxRun.h"
#include "TempFolder.h"
#include "XvfbServer.h"

#include <X11/Xlib.h> // after Qt: it defines Bool and Status

using namespace std::chrono_literals;

namespace {

constexpr auto START_TIMEOUT = 10s;
constexpr std::size_t APPLY_REPORTS = 13;
using Control = std::array<int, 3>; // acceleration numerator, denominator, threshold
constexpr Control USERS_OWN{7, 2, 4};       // xset m 7/2 4
constexpr Control DEFAULT_PROFILE{8, 10, 4}; // DPI_SPEED 4: pointer speed 8

class XPointerSpeedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureCoreApplication();
        if (m_Server.Display().empty())
            GTEST_SKIP() << "no X server for this test: " << m_Server.Error();
        m_Display = XOpenDisplay(m_Server.Display().c_str());
        ASSERT_NE(m_Display, nullptr);
        XChangePointerControl(m_Display, True, True, USERS_OWN[0], USERS_OWN[1], USERS_OWN[2]);
        XSync(m_Display, False);
    }
    void TearDown() override
    {
        if (m_Display != nullptr)
            XCloseDisplay(m_Display);
    }

    Control ServerControl() const
    {
        Control c{};
        XGetPointerControl(m_Display, &c[0], &c[1], &c[2]);
        return c;
    }
    bool WaitForControl(const Control& wanted) const
    {
        const auto deadline = std::chrono::steady_clock::now() + START_TIMEOUT;
        while (ServerControl() != wanted) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            QThread::msleep(20);
        }
        return true;
    }
    // The utility with the simulated mouse and this X server's pointer settings.
    std::unique_ptr<OrbaxProcess> Start(QStringList more = {}) const
    {
        const QStringList arguments =
            QStringList{QString::fromStdString("--simulate-mouse=" + m_Install.SocketPath().string()),
                        "--desktop-settings=x11"} +
            more;
        return std::make_unique<OrbaxProcess>(m_Install, arguments,
                                              QStringList{QString::fromStdString("DISPLAY=" + m_Server.Display())});
    }
    std::string Kept() const { return ReadIniString(m_Install.ConfigFile(), "Settings", "UserPointerSpeedX11", 64); }

    XvfbServer m_Server;
    ::Display* m_Display = nullptr;
    OrbaxInstall m_Install;
};

} // namespace

TEST_F(XPointerSpeedTest, EveryEndPutsBackWhatTheUserHad)
{
    const struct {
        const char* end;
        std::function<void(OrbaxProcess&, SimConsole&)> how;
    } ends[] = {
        {"SIGTERM", [](OrbaxProcess& orbax, SimConsole&) { orbax.Terminate(); }},
        {"the mouse removed", [](OrbaxProcess&, SimConsole& console) { console.Send("unplug"); }},
    };
    for (const auto& e : ends) {
        SCOPED_TRACE(e.end);
        auto orbax = Start();
        SimConsole console(m_Install.SocketPath());
        ASSERT_TRUE(console.Connect(START_TIMEOUT));
        ASSERT_TRUE(WaitForControl(DEFAULT_PROFILE)) << ServerControl()[0] << "/" << ServerControl()[1];
        EXPECT_EQ(Kept(), "core 7 2 4") << "kept before the change, where a crash cannot lose it";

        e.how(*orbax, console);
        ASSERT_TRUE(orbax->WaitForExit(START_TIMEOUT));
        EXPECT_EQ(orbax->ExitCode(), 0) << orbax->Stderr().toStdString();
        EXPECT_EQ(ServerControl(), USERS_OWN);
        EXPECT_EQ(Kept(), "") << "a clean end leaves nothing to put back";
    }
}

TEST_F(XPointerSpeedTest, AfterAKillTheNextStartPutsItBack)
{
    {
        auto orbax = Start();
        ASSERT_TRUE(WaitForControl(DEFAULT_PROFILE));
        orbax->Kill();
        ASSERT_TRUE(orbax->WaitForExit(START_TIMEOUT));
    }
    EXPECT_EQ(ServerControl(), DEFAULT_PROFILE) << "nobody put it back";
    EXPECT_EQ(Kept(), "core 7 2 4");

    // A start that ends before any apply of its own (no mouse) still puts it back.
    auto orbax = Start({"--sim-absent"});
    ASSERT_TRUE(orbax->WaitForExit(START_TIMEOUT));
    EXPECT_EQ(ServerControl(), USERS_OWN);
    EXPECT_EQ(Kept(), "");
}

// The simulated desktop shows the order: what a killed run kept goes back before the
// start's own apply, which then keeps the value it finds.
TEST(UserPointerSpeed, StartPutsTheKeptSpeedBackBeforeItsFirstApply)
{
    EnsureCoreApplication();
    OrbaxInstall install;
    ASSERT_TRUE(WriteIniString(install.ConfigFile(), "Settings", "UserPointerSpeedSimulated", "13"));
    OrbaxProcess orbax(install, {QString::fromStdString("--simulate-mouse=" + install.SocketPath().string())});
    SimConsole console(install.SocketPath());
    ASSERT_TRUE(console.Connect(START_TIMEOUT));
    ASSERT_TRUE(console.WaitFor([&](const auto&) { return console.FeatureReports().size() >= APPLY_REPORTS; },
                                START_TIMEOUT));
    console.Drain(200ms);
    const auto& lines = console.Lines();
    const auto restore = std::find(lines.begin(), lines.end(), "pointer-speed 13");
    const auto firstReport =
        std::find_if(lines.begin(), lines.end(), [](const std::string& line) { return line.rfind("feature ", 0) == 0; });
    ASSERT_NE(restore, lines.end());
    EXPECT_LT(restore, firstReport);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "pointer-speed 8"), lines.end()) << "then the profile's";
    EXPECT_EQ(ReadIniString(install.ConfigFile(), "Settings", "UserPointerSpeedSimulated", 8), "13");

    orbax.Terminate();
    ASSERT_TRUE(orbax.WaitForExit(START_TIMEOUT));
    console.Drain(300ms);
    EXPECT_EQ(console.Lines().back(), "pointer-speed 13");
}
