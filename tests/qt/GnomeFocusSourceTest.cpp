// SPDX-License-Identifier: GPL-2.0-or-later
// The GNOME source's D-Bus contract on a private session bus: a fake GNOME Shell (it owns
// org.gnome.Shell and answers the extension queries) calls the utility's focus method
// the way the shipped extension does; any other caller is refused. No GNOME Shell runs
// here, so the extension itself is checked for syntax only (GnomeShellExtensionSyntax).
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFile>
#include <QLabel>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "FocusReport.h"
#include "NodeScript.h"
#include "PrivateDbusSession.h"
#include "TestApplication.h"
#include "platform/focus/GnomeExtensionEnabling.h"
#include "platform/focus/GnomeFocusSource.h"
#include "ui/appprofiles/qt/GnomeExtensionNotice.h"

namespace {

const QString SHELL = QStringLiteral("org.gnome.Shell");
const QString ACCESS_DENIED = QStringLiteral("org.freedesktop.DBus.Error.AccessDenied");

// GNOME Shell's extension service, as far as the source asks it.
class FakeShellExtensions : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Shell.Extensions")
    Q_PROPERTY(QString ShellVersion READ ShellVersion)

public:
    QString ShellVersion() const { return version; }

    QString version = QStringLiteral("46.2");
    QMap<QString, double> states; // uuid -> GNOME Shell's state (1 running, 2 disabled)
    int asked = 0;
    double stateOnEnable = 1; // what a known extension turns into when enabled
    QStringList enableCalls;

public slots:
    // As GNOME Shell: false for an extension it does not know.
    bool EnableExtension(const QString& uuid)
    {
        enableCalls << uuid;
        if (!states.contains(uuid))
            return false;
        states[uuid] = stateOnEnable;
        return true;
    }
    QVariantMap GetExtensionInfo(const QString& uuid)
    {
        ++asked;
        if (!states.contains(uuid))
            return {};
        return {{QStringLiteral("uuid"), uuid}, {QStringLiteral("state"), states.value(uuid)}};
    }
};

class GnomeFocusSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        if (bus.Address().empty())
            GTEST_SKIP() << "no private bus: " << bus.Error();
        const QString address = QString::fromStdString(bus.Address());
        utility = QDBusConnection::connectToBus(address, "orbax-side");
        shell = QDBusConnection::connectToBus(address, "fake-shell");
        intruder = QDBusConnection::connectToBus(address, "intruder");
        ASSERT_TRUE(utility.isConnected() && shell.isConnected() && intruder.isConnected());
    }
    void TearDown() override
    {
        source.reset();
        for (const char* name : {"orbax-side", "fake-shell", "intruder"})
            QDBusConnection::disconnectFromBus(name);
    }

    // The fake Shell takes its name and answers the extension queries.
    void RunShell()
    {
        ASSERT_TRUE(shell.registerService(SHELL));
        ASSERT_TRUE(shell.registerObject(QStringLiteral("/org/gnome/Shell"), &extensions,
                                         QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
    }

    // Starts the source and waits until the utility's name is on the bus.
    void StartSource()
    {
        source = std::make_unique<GnomeFocusSource>(utility);
        source->OnNews([this](const FocusSourceNews& one) { news.push_back(one); });
        std::string reason;
        ASSERT_TRUE(source->Start([this](const FocusedWindow& window) { windows.push_back(window); }, reason))
            << reason;
    }
    bool NameOwned()
    {
        return SpinUntil([this] { return intruder.interface()->isServiceRegistered(FOCUS_BUS_NAME).value(); });
    }

    PrivateDbusSession bus;
    QDBusConnection utility{QString()}, shell{QString()}, intruder{QString()};
    FakeShellExtensions extensions;
    std::unique_ptr<GnomeFocusSource> source;
    std::vector<FocusedWindow> windows;
    std::vector<FocusSourceNews> news;
};

TEST_F(GnomeFocusSourceTest, TheShellsReportsReachTheListener_AnyoneElseIsDenied)
{
    extensions.states[GNOME_FOCUS_EXTENSION] = 1;
    RunShell();
    StartSource();
    ASSERT_TRUE(NameOwned());

    const QDBusMessage accepted = SendFocusReport(shell, "org.mozilla.firefox", "firefox", "Navigator");
    EXPECT_EQ(accepted.type(), QDBusMessage::ReplyMessage) << accepted.errorMessage().toStdString();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0], (FocusedWindow{"Navigator", "firefox", "org.mozilla.firefox"}));
    // No focused window (an empty workspace) comes as empty ids: the empty window.
    EXPECT_EQ(SendFocusReport(shell, "", "", "").type(), QDBusMessage::ReplyMessage);
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[1], FocusedWindow{});
    windows.pop_back();

    // Any other program on the session bus: refused, and the profile stays.
    const QDBusMessage refused = SendFocusReport(intruder, "", "steam_app_42", "game.exe");
    EXPECT_EQ(refused.errorName(), ACCESS_DENIED);
    EXPECT_EQ(windows.size(), 1u);

    // The owner of this moment counts: a Shell that left is not believed any more, the
    // one that took the name over (a restarted Shell) is.
    ASSERT_TRUE(shell.unregisterService(SHELL));
    EXPECT_EQ(SendFocusReport(shell, "", "firefox", "Navigator").errorName(), ACCESS_DENIED);
    ASSERT_TRUE(intruder.registerService(SHELL));
    EXPECT_EQ(SendFocusReport(intruder, "", "steam_app_42", "game.exe").type(), QDBusMessage::ReplyMessage);
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[1], (FocusedWindow{"game.exe", "steam_app_42", ""}));
    EXPECT_TRUE(news.empty()); // the extension is running: nothing to tell
}

TEST_F(GnomeFocusSourceTest, AnExtensionThatDoesNotRun_IsToldOnce_WithTheUuidOfThisShellsForm)
{
    struct Case {
        const char* shellVersion;
        QMap<QString, double> states;
        const char* toEnable; // nullptr: nothing to tell
    };
    const Case cases[] = {
        {"46.2", {{GNOME_FOCUS_EXTENSION, 1}}, nullptr},
        {"47.0", {}, GNOME_FOCUS_EXTENSION}, // installed since the login: Shell does not know it
        {"45.1", {{GNOME_FOCUS_EXTENSION, 2}}, GNOME_FOCUS_EXTENSION},
        {"48.0", {{GNOME_FOCUS_EXTENSION_LEGACY, 1}}, GNOME_FOCUS_EXTENSION}, // the other form cannot run here
        {"44.3", {{GNOME_FOCUS_EXTENSION_LEGACY, 1}}, nullptr},
        {"43.9", {{GNOME_FOCUS_EXTENSION_LEGACY, 4}}, GNOME_FOCUS_EXTENSION_LEGACY},
        {"43.9", {{GNOME_FOCUS_EXTENSION, 1}}, GNOME_FOCUS_EXTENSION_LEGACY},
    };
    RunShell();
    for (const auto& [shellVersion, states, toEnable] : cases) {
        SCOPED_TRACE(shellVersion);
        extensions.version = shellVersion;
        extensions.states = states;
        extensions.asked = 0;
        news.clear();
        StartSource();
        ASSERT_TRUE(SpinUntil([this] { return extensions.asked == 1; }));
        SpinUntil([this] { return !news.empty(); }, 300);
        if (!toEnable) {
            EXPECT_TRUE(news.empty());
        } else {
            ASSERT_EQ(news.size(), 1u);
            EXPECT_EQ(news[0].kind, FocusSourceNews::Kind::ExtensionNotEnabled);
            EXPECT_EQ(news[0].detail, toEnable);
        }
        source.reset();
    }
}

TEST_F(GnomeFocusSourceTest, NoShellOnTheBus_SaysSoOnce_AndKeepsListening)
{
    StartSource();
    ASSERT_TRUE(SpinUntil([this] { return !news.empty(); }));
    SpinUntil([this] { return news.size() > 1; }, 300);
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].kind, FocusSourceNews::Kind::Trouble);
    EXPECT_EQ(news[0].detail.rfind("gnome: GNOME Shell did not say", 0), 0u) << news[0].detail;
    ASSERT_TRUE(NameOwned());
}

TEST_F(GnomeFocusSourceTest, OurNameHeldByAnotherProgram_IsTrouble_NotATakeOver)
{
    ASSERT_TRUE(intruder.registerService(FOCUS_BUS_NAME));
    RunShell();
    StartSource();
    ASSERT_TRUE(SpinUntil([this] { return !news.empty(); }));
    EXPECT_EQ(news[0].kind, FocusSourceNews::Kind::Trouble);
    EXPECT_NE(news[0].detail.find("another program"), std::string::npos) << news[0].detail;
    EXPECT_EQ(extensions.asked, 0); // nothing more is asked without the name
}

// The extension's report in node, with the Shell's objects stood in for: a window's ids,
// and empty ids when the focus window is null.
TEST(GnomeFocusExtension, AFocusedWindowIsReportedByItsIds_NoWindowAsEmptyIds)
{
    QFile report(QStringLiteral(ORBAX_SOURCE_DIR "/data/gnome-shell/focus-report.js"));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const std::string program = R"(
        const calls = [];
        const GLib = { Variant: class { constructor(type, values) { this.type = type; this.values = values; } } };
        const Gio = { DBusCallFlags: { NO_AUTO_START: 1 },
                      DBus: { session: { call(name, path, iface, method, ids) { calls.push([method, ids.type, ...ids.values]); } } } };
        const Shell = { WindowTracker: { get_default: () => ({ get_window_app: () => null }) } };
    )" + report.readAll().toStdString() + R"(
        orbaxReportFocus({ get_sandboxed_app_id: () => null, get_gtk_application_id: () => "org.gnome.Nautilus",
                           get_wm_class: () => "org.gnome.Nautilus", get_wm_class_instance: () => "nautilus" });
        orbaxReportFocus(null);
        console.log(JSON.stringify(calls));
    )";
    const auto printed = RunNode(program);
    if (!printed)
        GTEST_SKIP() << "node is not installed";
    EXPECT_EQ(*printed, R"js([["WindowFocused","(sss)","org.gnome.Nautilus","org.gnome.Nautilus","nautilus"],)js"
                        R"js(["WindowFocused","(sss)","","",""]])js"
                        "\n");
}

TEST_F(GnomeFocusSourceTest, Enabling_ListsTheExtension_AndSaysWhetherItRunsNowOrAfterALogIn)
{
    using Outcome = GnomeExtensionEnabling::Outcome;
    struct Case {
        const char* name;
        QMap<QString, double> states; // before
        double stateOnEnable;
        bool listed;
        Outcome outcome;
        const char* reasonHas;
    };
    const QString uuid = QLatin1String(GNOME_FOCUS_EXTENSION_LEGACY);
    const Case cases[] = {
        {"known and off", {{uuid, 2}}, 1, true, Outcome::Running, ""},
        {"installed since the login", {}, 1, true, Outcome::AfterLogIn, ""},
        {"settings not writable", {{uuid, 2}}, 1, false, Outcome::Failed, "no dconf"},
        {"broken extension", {{uuid, 2}}, 3, true, Outcome::Failed, "could not start"},
        {"out of date", {{uuid, 2}}, 4, true, Outcome::Failed, "out of date"},
    };
    RunShell();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        extensions.states = c.states;
        extensions.stateOnEnable = c.stateOnEnable;
        extensions.enableCalls.clear();
        std::vector<std::string> listedUuids;
        auto list = [&](const std::string& one, std::string& reason) {
            listedUuids.push_back(one);
            reason = "GNOME's settings are not stored here (no dconf)";
            return c.listed;
        };
        std::optional<GnomeExtensionEnabling> result;
        QObject context;
        EnableGnomeExtension(utility, uuid, &context, [&](const GnomeExtensionEnabling& r) { result = r; }, list);
        ASSERT_TRUE(SpinUntil([&] { return result.has_value(); }));
        EXPECT_EQ(result->outcome, c.outcome) << result->reason;
        EXPECT_NE(result->reason.find(c.reasonHas), std::string::npos) << result->reason;
        EXPECT_EQ(listedUuids, std::vector<std::string>{uuid.toStdString()});
        // The running Shell is asked only once the list holds it for the next log-in.
        EXPECT_EQ(extensions.enableCalls, c.listed ? QStringList{uuid} : QStringList{});
    }
}

TEST_F(GnomeFocusSourceTest, Notice_ShowsTheUuidUnbrokenAndSelectable_ThenTheOutcomeInTheSameBox)
{
    const QString uuid = QLatin1String(GNOME_FOCUS_EXTENSION_LEGACY);
    RunShell();
    extensions.states[uuid] = 2;
    QWidget window;
    bool listed = false;
    auto* notice = new CGnomeExtensionNotice(uuid, true, &window, utility, [&](const std::string&, std::string&) {
        listed = true;
        return true;
    });
    const auto* label = notice->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_NE(label->text().indexOf(QStringLiteral("white-space:nowrap\"><b>") + uuid + "</b>"), -1) << label->text().toStdString();
    EXPECT_NE(label->text().indexOf(QStringLiteral("Enable it now?")), -1);
    ASSERT_EQ(notice->buttons().size(), 2);

    notice->Enable();
    ASSERT_TRUE(SpinUntil([&] { return !notice->Enabling(); }));
    EXPECT_TRUE(listed);
    EXPECT_EQ(extensions.states.value(uuid), 1);
    EXPECT_NE(label->text().indexOf(QStringLiteral("is enabled and running")), -1) << label->text().toStdString();
    EXPECT_NE(label->text().indexOf(uuid), -1);
    EXPECT_EQ(notice->buttons().size(), 1); // only Close: there is nothing more to try
}

TEST(GnomeFocusExtension, TheFormFollowsTheShellsMajorVersion)
{
    for (const auto& [version, uuid] : {std::pair{"43.9", GNOME_FOCUS_EXTENSION_LEGACY},
                                        {"44.beta", GNOME_FOCUS_EXTENSION_LEGACY},
                                        {"45.0", GNOME_FOCUS_EXTENSION},
                                        {"50.1", GNOME_FOCUS_EXTENSION},
                                        {"", GNOME_FOCUS_EXTENSION}}) // unknown: the current form
        EXPECT_STREQ(GnomeFocusExtensionFor(QString::fromLatin1(version)), uuid) << version;
}

} // namespace

#include "GnomeFocusSourceTest.moc"
