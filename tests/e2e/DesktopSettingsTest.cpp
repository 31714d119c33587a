// SPDX-License-Identifier: GPL-2.0-or-later
// The system pointer speed on GNOME as a user meets it: the built program with the
// simulated mouse writes GNOME's own setting, in a D-Bus session and dconf database of
// the test's own, and the exit puts back what the user had (a key never set stays unset).
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <algorithm>
#include <limits>

#include "config/IniFile.h"
#include "OrbaxRun.h"
#include "PrivateDbusSession.h"
#include "TempFolder.h"

using namespace std::chrono_literals;

namespace {

constexpr auto START_TIMEOUT = 10s;

// A desktop session for one test: its bus, and dconf's database in a temporary
// XDG_CONFIG_HOME, shared by the bus's dconf-service, orbax and gsettings.
class GnomeSession {
public:
    explicit GnomeSession(const OrbaxInstall& install)
        : m_environment{"XDG_CONFIG_HOME=" + (m_home / "config").string(),
                        "XDG_RUNTIME_DIR=" + install.RuntimeDir().string(), "GSETTINGS_BACKEND=dconf",
                        "XDG_CURRENT_DESKTOP=GNOME", "XDG_SESSION_TYPE=wayland"},
          m_bus(m_environment)
    {
        if (!m_bus.Address().empty())
            m_environment.push_back("DBUS_SESSION_BUS_ADDRESS=" + m_bus.Address());
    }
    bool Started() const { return !m_bus.Address().empty(); }
    // Whether the user's dconf database holds a value of the speed key (a reset removes it).
    bool DatabaseHoldsSpeed() const
    {
        return TempFolder::Read(m_home / "config" / "dconf" / "user").find("speed") != std::string::npos;
    }
    std::string Error() const { return m_bus.Error(); }

    QStringList Environment() const
    {
        QStringList list;
        for (const std::string& assignment : m_environment)
            list << QString::fromStdString(assignment);
        return list;
    }

    // What `gsettings get org.gnome.desktop.peripherals.mouse speed` prints in this session.
    QString MouseSpeed() const { return Gsettings({"get", MOUSE_SCHEMA, "speed"}); }
    // As the user would set it in GNOME's settings.
    QString SetMouseSpeed(const QString& value) const { return Gsettings({"set", MOUSE_SCHEMA, "speed", value}); }

    // The number gsettings prints (it writes 0.4 as 0.40000000000000002); NaN when none.
    double MouseSpeedValue() const
    {
        bool ok = false;
        const double value = MouseSpeed().toDouble(&ok);
        return ok ? value : std::numeric_limits<double>::quiet_NaN();
    }

    // Polls, because dconf stores a write a moment after it is made.
    bool WaitForMouseSpeed(double expected, std::chrono::milliseconds timeout) const
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (MouseSpeedValue() != expected) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            QThread::msleep(50);
        }
        return true;
    }

private:
    static constexpr char MOUSE_SCHEMA[] = "org.gnome.desktop.peripherals.mouse";

    // Its output and errors, trimmed.
    QString Gsettings(const QStringList& arguments) const
    {
        QProcess gsettings;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString& assignment : Environment())
            env.insert(assignment.section('=', 0, 0), assignment.section('=', 1));
        gsettings.setProcessEnvironment(env);
        gsettings.start("gsettings", arguments);
        if (!gsettings.waitForFinished(5000))
            return "(gsettings did not finish)";
        return QString::fromUtf8(gsettings.readAllStandardOutput()).trimmed() +
               QString::fromUtf8(gsettings.readAllStandardError()).trimmed();
    }

    TempFolder m_home;
    std::vector<std::string> m_environment;
    PrivateDbusSession m_bus;
};

QStringList Simulated(const OrbaxInstall& install, QStringList more = {})
{
    return QStringList{QString::fromStdString("--simulate-mouse=" + install.SocketPath().string())} + more;
}

class GnomeDesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureCoreApplication();
        if (!session.Started())
            GTEST_SKIP() << "no private D-Bus session: " << session.Error();
        ASSERT_EQ(session.MouseSpeedValue(), 0.0) << session.MouseSpeed().toStdString() << ": a fresh dconf database has GNOME's default";
        // DPI_SPEED step 7 is pointer speed 14, GNOME's 0.4.
        ASSERT_TRUE(WriteIniString(install.ConfigFile(), "Config1", "DPI_SPEED", "7"));
    }

    OrbaxInstall install;
    GnomeSession session{install};
};

} // namespace

TEST_F(GnomeDesktopTest, NamedGnome_StartSetsGnomesSpeedAndTheExitPutsTheUsersOwnBack)
{
    OrbaxProcess orbax(install, Simulated(install, {"--desktop-settings=gnome"}), session.Environment());
    EXPECT_TRUE(session.WaitForMouseSpeed(0.4, START_TIMEOUT)) << session.MouseSpeed().toStdString();
    EXPECT_TRUE(session.DatabaseHoldsSpeed());
    EXPECT_EQ(ReadIniString(install.ConfigFile(), "Settings", "UserPointerSpeedGnome", 64), "default");

    orbax.Terminate();
    ASSERT_TRUE(orbax.WaitForExit(START_TIMEOUT));
    EXPECT_EQ(orbax.ExitCode(), 0) << orbax.Stderr().toStdString();
    // The exit waits for its write to be stored: no polling here. The user never set the
    // key, so it is reset, not written with GNOME's default.
    EXPECT_EQ(session.MouseSpeedValue(), 0.0) << session.MouseSpeed().toStdString();
    EXPECT_FALSE(session.DatabaseHoldsSpeed());
}

TEST_F(GnomeDesktopTest, NamedGnome_SpeedTheUserSetComesBackExactly)
{
    ASSERT_EQ(session.SetMouseSpeed("0.2345"), "");
    ASSERT_TRUE(session.WaitForMouseSpeed(0.2345, START_TIMEOUT));
    OrbaxProcess orbax(install, Simulated(install, {"--desktop-settings=gnome"}), session.Environment());
    EXPECT_TRUE(session.WaitForMouseSpeed(0.4, START_TIMEOUT)) << session.MouseSpeed().toStdString();

    orbax.Terminate();
    ASSERT_TRUE(orbax.WaitForExit(START_TIMEOUT));
    EXPECT_EQ(session.MouseSpeedValue(), 0.2345) << "not the 1..20 scale's 0.2: " << session.MouseSpeed().toStdString();
}

TEST_F(GnomeDesktopTest, SimulatedMouseOnGnome_SimulatesTheSettingsAndLeavesTheDesktopAlone)
{
    ASSERT_EQ(session.SetMouseSpeed("0.2"), "");
    ASSERT_TRUE(session.WaitForMouseSpeed(0.2, START_TIMEOUT));
    OrbaxProcess orbax(install, Simulated(install), session.Environment());
    SimConsole console(install.SocketPath());
    ASSERT_TRUE(console.Connect(START_TIMEOUT));
    ASSERT_TRUE(console.WaitFor(
        [](const std::vector<std::string>& lines) {
            return std::find(lines.begin(), lines.end(), "pointer-speed 14") != lines.end();
        },
        START_TIMEOUT));
    EXPECT_EQ(session.MouseSpeedValue(), 0.2) << session.MouseSpeed().toStdString();
    orbax.Terminate();
    ASSERT_TRUE(orbax.WaitForExit(START_TIMEOUT));
    console.Drain(300ms);
    EXPECT_EQ(console.Lines().back(), "pointer-speed 10") << "the exit's restore went to the simulation";
    EXPECT_EQ(session.MouseSpeedValue(), 0.2) << session.MouseSpeed().toStdString();
}
