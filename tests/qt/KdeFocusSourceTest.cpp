// SPDX-License-Identifier: GPL-2.0-or-later
// The KDE source against a fake of KWin's scripting service on a private session bus:
// the script it loads (run under node against both KWin generations where node is
// installed), the order of the calls, KWin 5's and 6's object paths, the callback driven
// from the fake's own connection, and the unload.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <memory>
#include <sys/stat.h>

#include "FakeKWinScripting.h"
#include "FocusReport.h"
#include "NodeScript.h"
#include "PrivateDbusSession.h"
#include "TempFolder.h"
#include "TestApplication.h"
#include "platform/focus/FocusBusService.h"
#include "platform/focus/KdeFocusSource.h"

namespace {

const QString ACCESS_DENIED = QStringLiteral("org.freedesktop.DBus.Error.AccessDenied");

// Runs a KWin script under node against stand-ins for KWin 6's workspace (windows with
// plain strings) and KWin 5's (clients with byte arrays), activating a window in each;
// prints every callDBus the script makes, one per line, fields joined by '|'.
const char* const KWIN_STAND_IN = R"(
const script = require("fs").readFileSync(process.argv[2], "utf8");
const run = (workspace) => new Function("workspace", "callDBus", script)(
    workspace, (...args) => console.log(args.join("|")));
const bytes = (s) => new Uint8Array([...s].map((c) => c.charCodeAt(0))).buffer;
let kwin6, kwin5;
run({windowActivated: {connect: (f) => { kwin6 = f; }},
     activeWindow: {desktopFileName: "org.kde.dolphin", resourceClass: "dolphin", resourceName: "dolphin"}});
kwin6({desktopFileName: "", resourceClass: "steam_app_42", resourceName: "game.exe"});
kwin6(null);
run({clientActivated: {connect: (f) => { kwin5 = f; }}, activeClient: null});
kwin5({resourceClass: bytes("konsole"), resourceName: bytes("konsole")});
)";

// What the script told the stand-ins, or empty when it did not run.
std::string RunUnderNode(const QString& node, const std::filesystem::path& script, const std::filesystem::path& folder)
{
    const auto standIn = folder / "kwin-stand-in.js";
    TempFolder::Write(standIn, KWIN_STAND_IN);
    QProcess process;
    process.start(node, {QString::fromStdString(standIn.string()), QString::fromStdString(script.string())});
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput().toStdString();
}

class KdeFocusSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        if (bus.Address().empty())
            GTEST_SKIP() << "no private bus: " << bus.Error();
        const QString address = QString::fromStdString(bus.Address());
        utility = QDBusConnection::connectToBus(address, "orbax-side");
        intruder = QDBusConnection::connectToBus(address, "intruder");
        ASSERT_TRUE(utility.isConnected() && intruder.isConnected());
    }
    void TearDown() override
    {
        source.reset();
        kwin.reset();
        QDBusConnection::disconnectFromBus("orbax-side");
        QDBusConnection::disconnectFromBus("intruder");
    }

    void RunKWin(const FakeKWinScripting::Kind& kind = {})
    {
        kwin = std::make_unique<FakeKWinScripting>(bus.Address(), kind);
        ASSERT_TRUE(kwin->ok);
    }
    bool StartSource(std::string& reason)
    {
        source = std::make_unique<KdeFocusSource>(folder, utility);
        source->OnNews([this](const FocusSourceNews& one) { news.push_back(one); });
        return source->Start([this](const FocusedWindow& window) { windows.push_back(window); }, reason);
    }
    bool Logged(const std::string& line)
    {
        return SpinUntil([&] {
            const auto lines = kwin->Log();
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        });
    }
    std::string LoadLine() const { return "loadScript " + script.string() + " orbax-focus"; }

    PrivateDbusSession bus;
    TempFolder runtime;
    std::filesystem::path folder = runtime / "orbax";
    std::filesystem::path script = folder / "orbax-focus.js";
    QDBusConnection utility{QString()}, intruder{QString()};
    std::unique_ptr<FakeKWinScripting> kwin;
    std::unique_ptr<KdeFocusSource> source;
    std::vector<FocusedWindow> windows;
    std::vector<FocusSourceNews> news;
};

TEST_F(KdeFocusSourceTest, LoadsAndRunsItsScript_BelievesKWinOnly_UnloadsAtTheEnd)
{
    RunKWin();
    std::string reason;
    ASSERT_TRUE(StartSource(reason)) << reason;
    ASSERT_TRUE(Logged("run /Scripting/Script1"));
    EXPECT_EQ(kwin->Log(),
              (std::vector<std::string>{"isScriptLoaded orbax-focus", LoadLine(), "run /Scripting/Script1"}));

    EXPECT_EQ(kwin->ScriptText(), KWinFocusScript()) << "KWin read the whole script";
    struct stat status {};
    ASSERT_EQ(::stat(folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 077, 0u); // nobody else can swap the script
    // The script runs, follows KWin 6's and KWin 5's signal, reports the window active
    // at its start, and calls our bus object with the three ids.
    if (const QString node = QStandardPaths::findExecutable("node"); !node.isEmpty()) {
        const std::string call = std::string(FOCUS_BUS_NAME) + "|" + FOCUS_OBJECT_PATH + "|" + FOCUS_INTERFACE
                                 + "|WindowFocused|";
        EXPECT_EQ(RunUnderNode(node, script, runtime.Path()),
                  call + "org.kde.dolphin|dolphin|dolphin\n" + call + "|steam_app_42|game.exe\n" + call
                      + "|konsole|konsole\n");
    }

    // The script's callDBus arrives from KWin's own connection; anyone else is refused.
    EXPECT_EQ(SendFocusReport(kwin->bus, "org.kde.dolphin", "dolphin", "dolphin").type(), QDBusMessage::ReplyMessage);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0], (FocusedWindow{"dolphin", "dolphin", "org.kde.dolphin"}));
    // Nothing active (an empty desktop) comes as empty ids: the empty window.
    EXPECT_EQ(SendFocusReport(kwin->bus, "", "", "").type(), QDBusMessage::ReplyMessage);
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[1], FocusedWindow{});
    windows.pop_back();
    EXPECT_EQ(SendFocusReport(intruder, "", "steam_app_42", "game.exe").errorName(), ACCESS_DENIED);
    EXPECT_EQ(windows.size(), 1u);
    EXPECT_TRUE(news.empty());

    source.reset();
    EXPECT_EQ(kwin->Log().back(), "unloadScript orbax-focus");
    EXPECT_FALSE(std::filesystem::exists(script));
}

// The script in node, with KWin's objects stood in for: the ids of each activated window,
// and empty ids when none is (KWin 6 and 5 alike; KWin 5 hands classes over as bytes).
TEST(KWinFocusScript, EachActivationIsReported_NoActiveWindowAsEmptyIds)
{
    const std::string kwin6 = R"(
        const calls = [];
        function callDBus(service, path, iface, method, ...ids) { calls.push(ids); }
        let activated;
        const workspace = { windowActivated: { connect(f) { activated = f; } }, activeWindow: null };
    )" + KWinFocusScript() + R"(
        activated({ desktopFileName: "org.kde.dolphin", resourceClass: "dolphin", resourceName: "dolphin" });
        activated(null);
        console.log(JSON.stringify(calls));
    )";
    const std::string kwin5 = R"(
        const calls = [];
        function callDBus(service, path, iface, method, ...ids) { calls.push(ids); }
        let activated;
        const bytes = (s) => new Uint8Array([...s].map(c => c.charCodeAt(0))).buffer;
        const workspace = { clientActivated: { connect(f) { activated = f; } },
                            activeClient: { desktopFileName: "", resourceClass: bytes("steam_app_42"),
                                            resourceName: bytes("game.exe") } };
    )" + KWinFocusScript() + R"(
        activated(null);
        console.log(JSON.stringify(calls));
    )";
    const std::pair<std::string, std::string> cases[] = {
        {kwin6, R"([["","",""],["org.kde.dolphin","dolphin","dolphin"],["","",""]])"
                "\n"},
        {kwin5, R"([["","steam_app_42","game.exe"],["","",""]])"
                "\n"},
    };
    for (const auto& [program, calls] : cases) {
        const auto printed = RunNode(program);
        if (!printed)
            GTEST_SKIP() << "node is not installed";
        EXPECT_EQ(*printed, calls);
    }
}

TEST_F(KdeFocusSourceTest, KWin5_ScriptRunsAtItsOwnPath)
{
    RunKWin({.kwin5 = true});
    std::string reason;
    ASSERT_TRUE(StartSource(reason)) << reason;
    ASSERT_TRUE(Logged("run /1"));
    EXPECT_TRUE(news.empty());
}

TEST_F(KdeFocusSourceTest, AScriptAKilledRunLeftLoaded_IsUnloadedFirst)
{
    RunKWin({.loaded = {"orbax-focus"}});
    std::string reason;
    ASSERT_TRUE(StartSource(reason)) << reason;
    ASSERT_TRUE(Logged("run /Scripting/Script1"));
    EXPECT_EQ(kwin->Log(), (std::vector<std::string>{"isScriptLoaded orbax-focus", "unloadScript orbax-focus",
                                                           LoadLine(), "run /Scripting/Script1"}));
}

TEST_F(KdeFocusSourceTest, KWinRefusingOrAbsent_IsToldOnce)
{
    for (const bool present : {true, false}) {
        SCOPED_TRACE(present ? "refusing" : "absent");
        news.clear();
        if (present)
            RunKWin({.refuse = true});
        std::string reason;
        ASSERT_TRUE(StartSource(reason)) << reason;
        ASSERT_TRUE(SpinUntil([this] { return !news.empty(); }));
        SpinUntil([this] { return news.size() > 1; }, 300);
        ASSERT_EQ(news.size(), 1u);
        EXPECT_EQ(news[0].kind, FocusSourceNews::Kind::Trouble);
        EXPECT_EQ(news[0].detail.rfind(present ? "kde: KWin did not load the script" : "kde: KWin did not answer", 0),
                  0u)
            << news[0].detail;
        source.reset();
        kwin.reset();
    }
}

TEST_F(KdeFocusSourceTest, AScriptFolderOthersCouldChange_IsRefused)
{
    RunKWin();
    for (const auto& prepare : std::initializer_list<std::function<void()>>{
             [this] { std::filesystem::create_directory(folder), ::chmod(folder.c_str(), 0755); },
             [this] { std::filesystem::create_directory_symlink(runtime.Path(), folder); }}) {
        std::filesystem::remove_all(folder);
        prepare();
        std::string reason;
        EXPECT_FALSE(StartSource(reason));
        EXPECT_NE(reason.find(folder.string()), std::string::npos) << reason;
        EXPECT_FALSE(std::filesystem::exists(script));
        source.reset();
    }
    EXPECT_TRUE(kwin->Log().empty());
}

} // namespace
