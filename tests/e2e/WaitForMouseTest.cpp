// SPDX-License-Identifier: GPL-2.0-or-later
// The utility staying with the mouse, through the built orbax and the simulated mouse:
// started to wait for it, it follows plug, unplug and replug without a wake-up while the
// mouse is away; logind's resume signal (a fake logind on a private bus) applies again;
// a mouse it may not open is explained once per arrival and opened once allowed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QRegularExpression>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "ContextSwitches.h"
#include "config/IniFile.h"
#include "OrbaxRun.h"
#include "PrivateDbusSession.h"
#include "SanitizedBuild.h"
#include "TempFolder.h"

using namespace std::chrono_literals;

namespace {

constexpr auto TIMEOUT = 10s;
constexpr std::size_t APPLY_REPORTS = 13;
constexpr int BUTTON_K3 = 245;
const QString ACCESS_DENIED_EN = QStringLiteral("is plugged in, but this user may not open it");

long WakeupsOver(const OrbaxProcess& orbax, std::chrono::milliseconds quiet)
{
    const long before = ProcessContextSwitches(orbax.ProcessId());
    std::this_thread::sleep_for(quiet);
    return ProcessContextSwitches(orbax.ProcessId()) - before;
}

std::vector<std::string> Bytes(const std::vector<FeatureLine>& features)
{
    std::vector<std::string> bytes;
    for (const FeatureLine& f : features)
        bytes.push_back(f.bytes);
    return bytes;
}

class WaitForMouse : public ::testing::Test {
protected:
    // English, button K3 on user macro 1 ("T": A, B).
    static void Prepare(const OrbaxInstall& where, int language = 1)
    {
        const auto config = where.ConfigFile();
        ASSERT_TRUE(WriteIniString(config, "Init", "VER_SEL", std::to_string(language)));
        ASSERT_TRUE(WriteIniString(config, "Config1", "K3", "41"));
        TempFolder::Write(where.Folder() / (language ? "Macro_EN.dat" : "Macro_CN.dat"), OneMacroFileText());
    }

    static QStringList Simulated(const OrbaxInstall& where)
    {
        return {QString::fromStdString("--simulate-mouse=" + where.SocketPath().string())};
    }

    // The 13 reports of a start with the mouse plugged in, from an installation of the same settings.
    static std::vector<std::string> NormalStartReports(int profile = 1)
    {
        OrbaxInstall reference;
        Prepare(reference);
        EXPECT_TRUE(WriteIniString(reference.ConfigFile(), "Init", "CurConfig", std::to_string(profile)));
        OrbaxProcess started(reference, Simulated(reference));
        SimConsole mouse(reference.SocketPath());
        EXPECT_TRUE(mouse.Connect(TIMEOUT));
        EXPECT_TRUE(
            mouse.WaitFor([&](const auto&) { return mouse.FeatureReports().size() >= APPLY_REPORTS; }, TIMEOUT));
        return mouse.FeatureReports();
    }

    // A new installation, the utility of the one before ended.
    void FreshInstall()
    {
        console.reset();
        orbax.reset();
        install.emplace();
        stderrText.clear();
    }

    void Start(const QStringList& arguments, const QStringList& environment = {})
    {
        orbax = std::make_unique<OrbaxProcess>(*install, Simulated(*install) << arguments,
                                               QStringList(environment) << QStringLiteral("ORBAX_TRACE_STARTUP=1"));
        console = std::make_unique<SimConsole>(install->SocketPath());
        ASSERT_TRUE(console->Connect(TIMEOUT));
    }

    // The utility waiting for a mouse that is not plugged in, its start-up done.
    void StartWaiting(int language = 1, const QStringList& environment = {})
    {
        Prepare(*install, language);
        Start({QStringLiteral("--sim-absent"), QStringLiteral("--wait-for-mouse")}, environment);
        // The start-up finishes after the first frame, or half a second after the window
        // was shown, whichever is later: its last timer.
        ASSERT_TRUE(StderrHas(QStringLiteral("first frame at")));
        console->Drain(800ms);
    }

    // Waits until `count` feature reports followed the first `skip`; then none more come.
    std::vector<std::string> ReportsAfter(std::size_t skip, std::size_t count)
    {
        console->WaitFor([&](const auto& lines) { return FeaturesAfter(lines, skip).size() >= count; }, TIMEOUT);
        console->Drain(300ms);
        return Bytes(FeaturesAfter(console->Lines(), skip));
    }

    // Reads the utility's stderr until it holds text `times` times.
    bool StderrHas(const QString& text, int times = 1)
    {
        const auto deadline = std::chrono::steady_clock::now() + TIMEOUT;
        while (stderrText.count(text) < times && std::chrono::steady_clock::now() < deadline) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            stderrText += orbax->Stderr();
            std::this_thread::sleep_for(20ms);
        }
        return stderrText.count(text) >= times;
    }

    void SetUp() override
    {
        EnsureCoreApplication();
        install.emplace();
    }

    std::optional<OrbaxInstall> install; // outlives the utility running in it
    std::unique_ptr<OrbaxProcess> orbax;
    std::unique_ptr<SimConsole> console;
    QString stderrText;
};

} // namespace

TEST_F(WaitForMouse, StartWithoutMouse_WaitsWithoutWakeups_ThenFollowsPlugUnplugAndReplug)
{
    const std::vector<std::string> normalStart = NormalStartReports();
    ASSERT_EQ(normalStart.size(), APPLY_REPORTS);
    StartWaiting();

    if (!THREAD_SANITIZED_BUILD) {
        EXPECT_EQ(WakeupsOver(*orbax, 2s), 0) << "waiting costs nothing";
    }
    EXPECT_TRUE(console->FeatureReports().empty());
    EXPECT_TRUE(orbax->IsRunning());

    console->Send("plug");
    EXPECT_EQ(ReportsAfter(0, APPLY_REPORTS), normalStart) << "as a start with the mouse";

    console->Send("unplug");
    console->Drain(500ms);
    EXPECT_TRUE(orbax->IsRunning()) << "a removal does not end the utility";
    if (!THREAD_SANITIZED_BUILD) {
        EXPECT_EQ(WakeupsOver(*orbax, 2s), 0) << "the workers sleep while the mouse is away";
    }

    console->Send("plug");
    EXPECT_EQ(ReportsAfter(APPLY_REPORTS, APPLY_REPORTS), normalStart);

    console->Send("press " + std::to_string(BUTTON_K3));
    console->Send("release " + std::to_string(BUTTON_K3));
    const auto played = ReportsAfter(2 * APPLY_REPORTS, 6);
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.front(), "07 15 04 00 00 00 00 00") << "the macro's first key, A";

    // The end is as ever: through ExitDriver, the driver-exit report last.
    orbax->Terminate();
    ASSERT_TRUE(orbax->WaitForExit(TIMEOUT));
    EXPECT_EQ(orbax->ExitCode(), 0);
    console->Drain(300ms);
    EXPECT_EQ(console->FeatureReports().back(), "07 20 00 00 00 00 00 00");
    stderrText += orbax->Stderr();
    EXPECT_FALSE(stderrText.contains(QStringLiteral("Please plug-in"))) << stderrText.toStdString();
}

// `orbax --apply-profile` to a utility that waits without the mouse: the profile becomes
// current and is kept for the mouse, and the command says so in one line with an exit
// status of its own; the plug-in then brings that profile.
TEST_F(WaitForMouse, ApplyProfileWithoutTheMouse_StoresItSaysSoAndTheArrivalBringsIt)
{
    const std::vector<std::string> profile3 = NormalStartReports(3);
    ASSERT_EQ(profile3.size(), APPLY_REPORTS);
    ASSERT_NE(profile3, NormalStartReports(1));
    StartWaiting();
    OrbaxProcess apply(*install, {QStringLiteral("--apply-profile"), QStringLiteral("3")});
    ASSERT_TRUE(apply.WaitForExit(TIMEOUT));
    EXPECT_EQ(apply.ExitCode(), 3);
    const QString said = apply.Stderr();
    EXPECT_EQ(said.count('\n'), 1) << said.toStdString();
    EXPECT_TRUE(said.startsWith(QStringLiteral("orbax: profile 3 is stored"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("when it is plugged in"))) << said.toStdString();
    EXPECT_TRUE(apply.Stdout().isEmpty());
    EXPECT_EQ(ReadIniString(install->ConfigFile(), "Init", "CurConfig", 8), "3");
    console->Drain(300ms);
    EXPECT_TRUE(console->FeatureReports().empty()) << "nothing reaches a mouse that is not there";

    console->Send("plug");
    EXPECT_EQ(ReportsAfter(0, APPLY_REPORTS), profile3) << "the stored profile reaches the mouse";

    // With the mouse there, the same command applies and says nothing.
    OrbaxProcess again(*install, {QStringLiteral("--apply-profile"), QStringLiteral("2")});
    ASSERT_TRUE(again.WaitForExit(TIMEOUT));
    EXPECT_EQ(again.ExitCode(), 0);
    EXPECT_TRUE(again.Stderr().isEmpty()) << again.Stderr().toStdString();
}

TEST_F(WaitForMouse, AccessDenied_TellsWhatToDoOncePerArrivalInTheLanguage_AndOpensOnceAllowed)
{
    struct Case {
        int language;
        QString text;
    };
    for (const Case& c : {Case{1, ACCESS_DENIED_EN}, Case{0, QStringLiteral("当前用户无权打开它")}}) {
        SCOPED_TRACE(c.language);
        FreshInstall();
        StartWaiting(c.language);
        console->Send("deny");
        console->Send("plug"); // three interfaces arrive, each refused

        ASSERT_TRUE(StderrHas(c.text));
        console->Drain(500ms);
        stderrText += orbax->Stderr();
        EXPECT_EQ(stderrText.count(c.text), 1) << "once per arrival";
        EXPECT_TRUE(stderrText.contains(QStringLiteral("/lib/udev/rules.d/60-orbax-mouse.rules")))
            << stderrText.toStdString();
        EXPECT_TRUE(stderrText.contains(QStringLiteral("udevadm trigger")));
        EXPECT_FALSE(stderrText.contains(QStringLiteral("packaging/udev"))) << "never a source-tree path";
        EXPECT_TRUE(console->FeatureReports().empty()) << "not connected: nothing is sent";
        EXPECT_TRUE(orbax->IsRunning());

        console->Send("allow"); // udev's change event once the rule applies
        EXPECT_EQ(ReportsAfter(0, APPLY_REPORTS).size(), APPLY_REPORTS);
    }

    // The next arrival that is refused is told again.
    console->Send("unplug");
    console->Send("deny");
    console->Send("plug");
    EXPECT_TRUE(StderrHas(QStringLiteral("当前用户无权打开它"), 2));
}

TEST_F(WaitForMouse, LogindResume_AppliesAgainInBothModes_AndOnlyLogindIsHeard)
{
    struct Case {
        const char* mode;
        bool wait;
    };
    for (const Case& c : {Case{"started with the mouse", false}, Case{"waiting for the mouse", true}}) {
        SCOPED_TRACE(c.mode);
        PrivateDbusSession systemBus;
        ASSERT_FALSE(systemBus.Address().empty()) << systemBus.Error();
        const QStringList environment{"DBUS_SYSTEM_BUS_ADDRESS=" + QString::fromStdString(systemBus.Address())};
        FreshInstall();
        if (c.wait) {
            StartWaiting(1, environment);
            console->Send("plug");
        } else {
            Prepare(*install);
            Start({}, environment);
        }
        const std::vector<std::string> applied = ReportsAfter(0, APPLY_REPORTS);
        ASSERT_EQ(applied.size(), APPLY_REPORTS);

        const QString name = QStringLiteral("fake-login1-") + QString::number(c.wait);
        QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(systemBus.Address()), name);
        ASSERT_TRUE(bus.isConnected());
        // The utility subscribes once its connection is up: our own and the utility's.
        const auto deadline = std::chrono::steady_clock::now() + TIMEOUT;
        while (bus.interface()->registeredServiceNames().value().filter(QRegularExpression("^:")).size() < 2 &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(20ms);
        std::this_thread::sleep_for(300ms);
        auto sleepSignal = [&](bool goingToSleep) {
            QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                             QStringLiteral("org.freedesktop.login1.Manager"),
                                                             QStringLiteral("PrepareForSleep"));
            signal << goingToSleep;
            ASSERT_TRUE(bus.send(signal));
        };

        sleepSignal(false); // from a connection that is not logind
        console->Drain(500ms);
        EXPECT_EQ(console->FeatureReports().size(), APPLY_REPORTS) << "only logind's signal counts";

        ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.login1")));
        sleepSignal(true);
        console->Drain(500ms);
        EXPECT_EQ(console->FeatureReports().size(), APPLY_REPORTS) << "going to sleep changes nothing";
        sleepSignal(false);
        EXPECT_EQ(ReportsAfter(APPLY_REPORTS, APPLY_REPORTS), applied);

        QDBusConnection::disconnectFromBus(name);
        FreshInstall(); // before its bus goes
    }
}
