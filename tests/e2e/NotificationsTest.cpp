// SPDX-License-Identifier: GPL-2.0-or-later
// Desktop notifications of the built orbax: the simulated mouse's DPI button reaches a
// fake notification service on a private session bus, in the window's language; the
// setting turns them off; a missing or silent service holds nothing up.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FakeNotificationService.h"
#include "OrbaxRun.h"
#include "PrivateDbusSession.h"
#include "config/IniFile.h"

using namespace std::chrono_literals;

namespace {

// Starts the program against a private bus on which a test may place a fake notification service,
// then switches DPI levels through the simulated mouse. A press passes from the console to the
// program, which saves the level and, unless the setting is off, calls the service; the tests read
// those calls back. The service is created before Start(), so it is there when the program comes
// up. Tests that loop drop the process at the end of a round, since the next Start() replaces the
// installation it runs in.
constexpr auto TIMEOUT = 10s;
constexpr std::size_t APPLY_REPORTS = 13;
constexpr int BUTTON_K5 = 246;

// Members are destroyed in reverse order: the console and the process go before the installation
// and the bus they use.
class Notifications : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureCoreApplication();
        if (bus.Address().empty())
            GTEST_SKIP() << "no private bus: " << bus.Error();
    }

    // Profile 1 with the DPI switch on K5 and levels of 800, 1600, 2400 and 4000 DPI.
    void Start(const char* verSel, const char* notifications = nullptr)
    {
        install = std::make_unique<OrbaxInstall>();
        const auto config = install->ConfigFile();
        ASSERT_TRUE(WriteIniString(config, "Init", "CurConfig", "1"));
        ASSERT_TRUE(WriteIniString(config, "Init", "VER_SEL", verSel));
        ASSERT_TRUE(WriteIniString(config, "Config1", "K5", "6"));
        ASSERT_TRUE(WriteIniString(config, "Config1", "DPI_LEVEL", "0"));
        // DPI_SET0 to DPI_SET3 hold step numbers, not DPI: level 2 has step 8, which is shown as
        // 2400.
        const char* steps[] = {"3", "6", "8", "10"};
        for (int level = 0; level < 4; ++level) {
            ASSERT_TRUE(WriteIniString(config, "Config1", "DPI_SET" + std::to_string(level), steps[level]));
            ASSERT_TRUE(WriteIniString(config, "Config1", "DPI_SET_EN" + std::to_string(level), "1"));
        }
        // With null the key is left unwritten, and the language test relies on notifications then
        // being on.
        if (notifications) {
            ASSERT_TRUE(WriteIniString(config, "Settings", "Notifications", notifications));
        }
        orbax = std::make_unique<OrbaxProcess>(
            *install, QStringList{QString::fromStdString("--simulate-mouse=" + install->SocketPath().string())},
            QStringList{QString::fromStdString("DBUS_SESSION_BUS_ADDRESS=" + bus.Address())});
        console = std::make_unique<SimConsole>(install->SocketPath());
        ASSERT_TRUE(console->Connect(TIMEOUT));
        ASSERT_TRUE(console->WaitFor([&](const auto&) { return console->FeatureReports().size() >= APPLY_REPORTS; },
                                     TIMEOUT));
    }

    // The mouse's DPI button switched to level: the press, then the saved level.
    void PressDpiButton(int level)
    {
        console->Send("press " + std::to_string(BUTTON_K5) + " " + std::to_string(level));
        console->Send("release " + std::to_string(BUTTON_K5));
        // The saved level shows that the program has handled the press, so callers can go straight
        // on to its effects.
        ASSERT_TRUE(WaitForIniValue(install->ConfigFile(), "Config1", "DPI_LEVEL", std::to_string(level), TIMEOUT));
        // The player takes the next press once it has finished with this one, a moment
        // after the save; a real finger is never that quick.
        console->Drain(200ms);
    }

    PrivateDbusSession bus;
    std::unique_ptr<OrbaxInstall> install;
    std::unique_ptr<OrbaxProcess> orbax;
    std::unique_ptr<SimConsole> console;
};

} // namespace

TEST_F(Notifications, DpiButton_NamesTheNewDpiInTheWindowsLanguageAndReplacesTheLastOne)
{
    struct Case {
        const char* verSel;
        QString level3;
        QString level2;
    };
    // Levels count from 0 in the file and from 1 in the text: level 2 reads as DPI level 3.
    const Case cases[] = {
        {"1", "Profile 1, DPI level 3", "Profile 1, DPI level 2"},
        {"0", QString::fromUtf8("配置1，DPI档位3"), QString::fromUtf8("配置1，DPI档位2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verSel);
        FakeNotificationService service(bus.Address());
        ASSERT_TRUE(service.ok);
        Start(c.verSel);

        PressDpiButton(2);
        // Waiting here keeps the two calls apart: calls[0] belongs to level 2 and calls[1] to
        // level 1.
        ASSERT_TRUE(service.WaitForCalls(1, TIMEOUT)) << orbax->Stderr().toStdString();
        PressDpiButton(1);
        ASSERT_TRUE(service.WaitForCalls(2, TIMEOUT));

        const auto calls = service.Calls();
        EXPECT_EQ(calls[0].appName, "ORBAX");
        EXPECT_EQ(calls[0].icon, "orbax");
        EXPECT_EQ(calls[0].summary, "DPI 2400");
        EXPECT_EQ(calls[0].body, c.level3);
        EXPECT_EQ(calls[1].summary, "DPI 1600");
        EXPECT_EQ(calls[1].body, c.level2);
        // The second call names the id the service gave the first, which replaces that
        // notification instead of adding one.
        EXPECT_EQ(calls[1].replacesId, calls[0].answeredId);
        EXPECT_TRUE(orbax->IsRunning());
        orbax.reset();
    }
}

TEST_F(Notifications, TurnedOffInConfigIni_NothingIsSent)
{
    FakeNotificationService service(bus.Address());
    ASSERT_TRUE(service.ok);
    Start("1", "0");
    PressDpiButton(2);
    // The press has already been saved, so half a second is left for a call that should not come.
    console->Drain(500ms);
    EXPECT_TRUE(service.Calls().empty());
}

TEST_F(Notifications, MissingOrSilentService_TheWindowCarriesOnAtOnce)
{
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "a service that never answers" : "no service");
        std::unique_ptr<FakeNotificationService> service;
        if (silent) {
            service = std::make_unique<FakeNotificationService>(bus.Address(), false);
            ASSERT_TRUE(service->ok);
        }
        Start("1");
        PressDpiButton(2);
        // A second press has to be saved as well, although the first call has had no answer.
        PressDpiButton(3);
        // The window thread is free: a second start hands it a profile to apply at once.
        const auto asked = std::chrono::steady_clock::now();
        OrbaxProcess apply(*install, {"--apply-profile", "2"},
                           {QString::fromStdString("DBUS_SESSION_BUS_ADDRESS=" + bus.Address())});
        ASSERT_TRUE(apply.WaitForExit(TIMEOUT));
        EXPECT_EQ(apply.ExitCode(), 0) << apply.Stderr().toStdString();
        // Counts from the start: 13 of the start-up apply and 13 of the new one make at least 26.
        ASSERT_TRUE(console->WaitFor(
            [&](const auto&) { return console->FeatureReports().size() >= 2 * APPLY_REPORTS; }, TIMEOUT));
        // The time is printed for information; the limits that can fail the test are the timeouts
        // above.
        std::printf("apply through the running utility: %lld ms\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::steady_clock::now() - asked)
                                               .count()));
        EXPECT_TRUE(orbax->IsRunning());
        const std::string errors = orbax->Stderr().toStdString();
        // The fragment fits both Notification and notification, so such a complaint on stderr is
        // caught whatever the case of its first letter.
        EXPECT_EQ(errors.find("otif"), std::string::npos) << errors;
        orbax.reset();
    }
}
