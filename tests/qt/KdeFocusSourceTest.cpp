// SPDX-License-Identifier: GPL-2.0-or-later
// The KDE source against a fake of KWin's scripting service on a private session bus:
// the script it loads (run under node against both KWin generations where node is
// installed), the order of the calls, KWin 5's and 6's object paths, the callback driven
// from the fake's own connection, and the unload.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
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

// Three parties share one private bus: the source under test on the utility connection, the fake
// KWin on its own, and the intruder, which stands for any other program in the session. Tests
// start the fake first, then the source, and read the fake's log to see which calls arrived and in
// what order.
class KdeFocusSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        if (bus.Address().empty())
            GTEST_SKIP() << "no private bus: " << bus.Error();
        const QString address = QString::fromStdString(bus.Address());
        // Qt keeps connections by name and hands back an existing one for a known name. TearDown
        // therefore disconnects both names, or the next test would get a connection to this test's
        // bus.
        utility = QDBusConnection::connectToBus(address, "orbax-side");
        intruder = QDBusConnection::connectToBus(address, "intruder");
        ASSERT_TRUE(utility.isConnected() && intruder.isConnected());
    }
    void TearDown() override
    {
        // The source goes first: its destructor unloads the script, and for that the fake and the
        // connection must still be there.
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
        // The news handler is set before Start, so trouble reported while starting is not lost. A
        // false return with a reason covers what the source can tell at once; what KWin does with
        // the calls shows later, in news.
        source = std::make_unique<KdeFocusSource>(folder, utility);
        source->OnNews([this](const FocusSourceNews& one) { news.push_back(one); });
        return source->Start([this](const FocusedWindow& window) { windows.push_back(window); }, reason);
    }
    bool Logged(const std::string& line)
    {
        // The calls travel over the bus after Start has returned, so the log is polled until the
        // line appears or the wait runs out.
        return SpinUntil([&] {
            const auto lines = kwin->Log();
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        });
    }
    std::string LoadLine() const { return "loadScript " + script.string() + " orbax-focus"; }

    // The order of these members matters: folder is built from runtime and script from folder.
    // Members are destroyed in reverse, so the source and the fake are gone before the bus.
    PrivateDbusSession bus;
    TempFolder runtime;
    std::filesystem::path folder = runtime / "orbax";
    std::filesystem::path script = folder / "orbax-focus.js";
    // Unconnected placeholders until SetUp knows the bus address.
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
    // Running the script is the last of the three calls, so once it is logged the whole log can be
    // compared.
    ASSERT_TRUE(Logged("run /Scripting/Script1"));
    EXPECT_EQ(kwin->Log(),
              (std::vector<std::string>{"isScriptLoaded orbax-focus", LoadLine(), "run /Scripting/Script1"}));

    EXPECT_EQ(kwin->ScriptText(), KWinFocusScript()) << "KWin read the whole script";
    struct stat status {};
    ASSERT_EQ(::stat(folder.c_str(), &status), 0);
    // The mask keeps the group's and others' bits: 0700 gives 0, while 0755 would give 055.
    EXPECT_EQ(status.st_mode & 077, 0u); // nobody else can swap the script
    // The script's callDBus arrives from KWin's own connection; anyone else is refused.
    EXPECT_EQ(SendFocusReport(kwin->bus, "org.kde.dolphin", "dolphin", "dolphin").type(), QDBusMessage::ReplyMessage);
    ASSERT_EQ(windows.size(), 1u);
    // The order differs from the call's: the report sends the desktop file name first, the window
    // holds it last.
    EXPECT_EQ(windows[0], (FocusedWindow{"dolphin", "dolphin", "org.kde.dolphin"}));
    // Nothing active (an empty desktop) comes as empty ids: the empty window.
    EXPECT_EQ(SendFocusReport(kwin->bus, "", "", "").type(), QDBusMessage::ReplyMessage);
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[1], FocusedWindow{});
    // Back to one window, so a report wrongly taken from the intruder would show as a second.
    windows.pop_back();
    EXPECT_EQ(SendFocusReport(intruder, "", "steam_app_42", "game.exe").errorName(), ACCESS_DENIED);
    EXPECT_EQ(windows.size(), 1u);
    EXPECT_TRUE(news.empty());

    source.reset();
    // There is no polling here: the unload must have reached KWin, and the script file must be
    // gone, by the time the destructor returns.
    EXPECT_EQ(kwin->Log().back(), "unloadScript orbax-focus");
    EXPECT_FALSE(std::filesystem::exists(script));
}

// The script in node, with KWin's objects stood in for: the window active at its start and
// the ids of each activated window, empty ids when none is (KWin 6 and 5 alike; KWin 5
// hands classes over as bytes), all to our bus object.
TEST(KWinFocusScript, EachActivationIsReported_NoActiveWindowAsEmptyIds)
{
    const std::string kwin6 = R"(
        const calls = [], targets = new Set();
        function callDBus(...args) { calls.push(args.slice(4)); targets.add(args.slice(0, 4).join(" ")); }
        let activated;
        const workspace = { windowActivated: { connect(f) { activated = f; } }, activeWindow: null };
    )" + KWinFocusScript() + R"(
        activated({ desktopFileName: "org.kde.dolphin", resourceClass: "dolphin", resourceName: "dolphin" });
        activated(null);
        console.log([...targets].join(";"));
        console.log(JSON.stringify(calls));
    )";
    // KWin 5 names the signal clientActivated and the window activeClient. Here a window is active
    // from the start, so the first call carries its ids, with the byte buffers turned back into
    // text, and the null activation follows as empty ids.
    const std::string kwin5 = R"(
        const calls = [], targets = new Set();
        function callDBus(...args) { calls.push(args.slice(4)); targets.add(args.slice(0, 4).join(" ")); }
        let activated;
        const bytes = (s) => new Uint8Array([...s].map(c => c.charCodeAt(0))).buffer;
        const workspace = { clientActivated: { connect(f) { activated = f; } },
                            activeClient: { desktopFileName: "", resourceClass: bytes("steam_app_42"),
                                            resourceName: bytes("game.exe") } };
    )" + KWinFocusScript() + R"(
        activated(null);
        console.log([...targets].join(";"));
        console.log(JSON.stringify(calls));
    )";
    const std::pair<std::string, std::string> cases[] = {
        {kwin6, R"([["","",""],["org.kde.dolphin","dolphin","dolphin"],["","",""]])"
                "\n"},
        {kwin5, R"([["","steam_app_42","game.exe"],["","",""]])"
                "\n"},
    };
    // Every call goes to our bus object's focus method.
    const std::string target = std::string(FOCUS_BUS_NAME) + " " + FOCUS_OBJECT_PATH + " " + FOCUS_INTERFACE
                               + " WindowFocused\n";
    // The targets are gathered in a set, so a single one is printed however many calls were made.
    // A call to any other place would add a second after a ";" and fail the comparison.
    for (const auto& [program, calls] : cases) {
        const auto printed = RunNode(program);
        if (!printed)
            GTEST_SKIP() << "node is not installed";
        EXPECT_EQ(*printed, target + calls);
    }
}

TEST_F(KdeFocusSourceTest, KWin5_ScriptRunsAtItsOwnPath)
{
    RunKWin({.kwin5 = true});
    std::string reason;
    ASSERT_TRUE(StartSource(reason)) << reason;
    // Only the object path differs from KWin 6, where the first script is /Scripting/Script1.
    // Calling run at the wrong path would leave the script loaded but idle.
    ASSERT_TRUE(Logged("run /1"));
    EXPECT_TRUE(news.empty());
}

TEST_F(KdeFocusSourceTest, AScriptAKilledRunLeftLoaded_IsUnloadedFirst)
{
    RunKWin({.loaded = {"orbax-focus"}});
    std::string reason;
    ASSERT_TRUE(StartSource(reason)) << reason;
    ASSERT_TRUE(Logged("run /Scripting/Script1"));
    // The unload comes between the question and the load, making four calls where a clean start
    // has three.
    EXPECT_EQ(kwin->Log(), (std::vector<std::string>{"isScriptLoaded orbax-focus", "unloadScript orbax-focus",
                                                           LoadLine(), "run /Scripting/Script1"}));
}

TEST_F(KdeFocusSourceTest, KWinRefusingOrAbsent_IsToldOnce)
{
    // The second round has no fake at all, since the first one ends by resetting it. Start
    // succeeds in both, because KWin's refusal or silence is only known later and comes as news.
    for (const bool present : {true, false}) {
        SCOPED_TRACE(present ? "refusing" : "absent");
        news.clear();
        if (present)
            RunKWin({.refuse = true});
        std::string reason;
        ASSERT_TRUE(StartSource(reason)) << reason;
        ASSERT_TRUE(SpinUntil([this] { return !news.empty(); }));
        // Waits for a second report that must not come. The result is ignored because the count is
        // checked on the next line.
        SpinUntil([this] { return news.size() > 1; }, 300);
        ASSERT_EQ(news.size(), 1u);
        EXPECT_EQ(news[0].kind, FocusSourceNews::Kind::Trouble);
        // rfind with position 0 tests for a prefix: it gives 0 only when the detail starts with
        // the text, so whatever follows is free to vary.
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
    // Two ways a folder is unfit: a mode that lets others in (0755), and a symbolic link where a
    // real directory is expected, even though the link leads to an existing one.
    for (const auto& prepare : std::initializer_list<std::function<void()>>{
             [this] { std::filesystem::create_directory(folder), ::chmod(folder.c_str(), 0755); },
             [this] { std::filesystem::create_directory_symlink(runtime.Path(), folder); }}) {
        // Clears what the round before left, as neither create call would replace it. On a link,
        // remove_all removes the link and not the directory it points to.
        std::filesystem::remove_all(folder);
        prepare();
        std::string reason;
        // Unlike trouble with KWin, this is known at once: Start itself fails, names the folder in
        // the reason and writes no script.
        EXPECT_FALSE(StartSource(reason));
        EXPECT_NE(reason.find(folder.string()), std::string::npos) << reason;
        EXPECT_FALSE(std::filesystem::exists(script));
        source.reset();
    }
    // The folder is checked before KWin is asked anything, so neither round left a call in the
    // log.
    EXPECT_TRUE(kwin->Log().empty());
}

} // namespace
