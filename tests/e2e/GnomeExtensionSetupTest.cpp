// SPDX-License-Identifier: GPL-2.0-or-later
// Enabling the shipped extension against a real GNOME Shell 43, headless: a Shell that
// knows it starts it at once; one started before its install is told nothing it could
// use, but the enabled list makes it run from the next start (a new log-in) with no
// second step. GIO reads its bus and settings folder once per process: this test points
// them at the Shell's before anything uses them (ctest runs each test on its own).
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "HeadlessGnomeShell.h"
#include "TestApplication.h"
#include "platform/focus/GnomeExtensionEnabling.h"
#include "platform/focus/GnomeFocusSource.h"

namespace {

namespace fs = std::filesystem;

const QString UUID = QLatin1String(GNOME_FOCUS_EXTENSION_LEGACY); // the form Shell 43 runs
constexpr char CONNECTION[] = "test-gnome-shell";

void InstallExtension(const HeadlessGnomeShell& shell)
{
    const fs::path built = fs::path(ORBAX_BINARY_DIR) / "gnome-shell" / "extensions" / UUID.toStdString();
    fs::create_directories(shell.ExtensionsFolder());
    fs::copy(built, shell.ExtensionsFolder() / UUID.toStdString(), fs::copy_options::recursive);
}

int ExtensionState(const QDBusConnection& bus)
{
    QDBusMessage call = QDBusMessage::createMethodCall("org.gnome.Shell", "/org/gnome/Shell",
                                                       "org.gnome.Shell.Extensions", "GetExtensionInfo");
    call.setArguments({UUID});
    const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
    QVariantMap info;
    if (const QVariant first = reply.arguments().value(0); first.canConvert<QDBusArgument>())
        info = qdbus_cast<QVariantMap>(first.value<QDBusArgument>());
    return info.value(QStringLiteral("state")).toInt();
}

// The Shell starts listed extensions a moment after it answers on the bus.
bool PollUntilState(const QDBusConnection& bus)
{
    return SpinUntil([&] { return ExtensionState(bus) == 1; }, 15000);
}

GnomeExtensionEnabling Enable(const QDBusConnection& bus)
{
    std::optional<GnomeExtensionEnabling> result;
    QObject context;
    EnableGnomeExtension(bus, UUID, &context, [&](const GnomeExtensionEnabling& r) { result = r; });
    SpinUntil([&] { return result.has_value(); }, 15000);
    return result.value_or(GnomeExtensionEnabling{GnomeExtensionEnabling::Outcome::Failed, "no answer"});
}

class GnomeExtensionSetup : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        // GIO's session bus connection ends the process (SIGTERM) when the bus closes, as
        // it does when a session ends; here each Shell's end closes its bus.
        std::signal(SIGTERM, SIG_IGN);
        // GIO's settings go to the Shell's dconf, over the Shell's bus.
        setenv("XDG_CONFIG_HOME", shell.ConfigHome().c_str(), 1);
        unsetenv("GSETTINGS_BACKEND");
        unsetenv("GSETTINGS_SCHEMA_DIR");
    }
    void TearDown() override { QDBusConnection::disconnectFromBus(CONNECTION); }

    // Starts the Shell and points this process's session bus at it.
    QDBusConnection StartShell()
    {
        if (!shell.Start())
            return QDBusConnection(QString());
        setenv("DBUS_SESSION_BUS_ADDRESS", shell.BusAddress().c_str(), 1);
        QDBusConnection::disconnectFromBus(CONNECTION);
        return QDBusConnection::connectToBus(QString::fromStdString(shell.BusAddress()), CONNECTION);
    }

    HeadlessGnomeShell shell;
};

} // namespace

TEST_F(GnomeExtensionSetup, InstalledBeforeTheShellStarted_RunsAtOnce)
{
    InstallExtension(shell);
    const QDBusConnection bus = StartShell();
    if (!shell.Error().empty())
        GTEST_SKIP() << "no GNOME Shell here: " << shell.Error();
    ASSERT_NE(ExtensionState(bus), 1); // installed, not enabled

    const GnomeExtensionEnabling result = Enable(bus);
    EXPECT_EQ(result.outcome, GnomeExtensionEnabling::Outcome::Running) << result.reason;
    EXPECT_EQ(ExtensionState(bus), 1);
}

TEST_F(GnomeExtensionSetup, InstalledWhileTheShellRuns_SaysALogInIsNeeded_ThenRunsFromTheNextStart)
{
    const QDBusConnection bus = StartShell();
    if (!shell.Error().empty())
        GTEST_SKIP() << "no GNOME Shell here: " << shell.Error();
    InstallExtension(shell);

    const GnomeExtensionEnabling result = Enable(bus);
    EXPECT_EQ(result.outcome, GnomeExtensionEnabling::Outcome::AfterLogIn) << result.reason;

    // The next log-in: the Shell starts it from the list, nothing more to do.
    const QDBusConnection again = StartShell();
    ASSERT_TRUE(shell.Error().empty()) << shell.Error();
    EXPECT_TRUE(PollUntilState(again));
}
