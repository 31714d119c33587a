// SPDX-License-Identifier: GPL-2.0-or-later
// The sway and Hyprland focus sources on their sockets, against a fake compositor: a
// listening Unix socket of the test's own that checks what the source asks and writes
// recorded messages. (A real headless sway drives the sway source end to end in the
// e2e tests; Hyprland does not run here.)
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <memory>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "SwayRecordings.h"
#include "TestApplication.h"
#include "device/ipc/LocalSocket.h"
#include "platform/focus/HyprlandFocusSource.h"
#include "platform/focus/SwayFocusSource.h"

namespace {

// One end of a compositor socket: the first connection it accepts, what came in on it.
class FakeCompositor {
public:
    // Accepting and reading happen in signal handlers, so they go on only while a test spins the
    // event loop. The handlers hold this object's address, so it must not be moved.
    explicit FakeCompositor(const QString& path)
    {
        EnsureApplication();
        m_listening = m_server.Listen(path);
        QObject::connect(&m_server, &LocalServer::newConnection, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied; the
            // first connection is kept and later ones are not listened to.
            while (LocalConnection* c = m_server.NextPendingConnection()) {
                if (m_pConnection)
                    continue;
                m_pConnection = c;
                // A stream may deliver a request in pieces, so the bytes are added up.
                QObject::connect(c, &LocalConnection::readyRead, [this] { received += m_pConnection->ReadAll(); });
                QObject::connect(c, &LocalConnection::disconnected, [this] { closedByPeer = true; });
            }
        });
    }
    bool Listening() const { return m_listening; }
    // Must have succeeded before Write or Close, which use the connection without checking it.
    bool Accept() { return SpinUntil([this] { return m_pConnection != nullptr; }); }
    void Write(const std::string& bytes) { m_pConnection->Write(QByteArray::fromStdString(bytes)); }
    void Close() { m_pConnection->DisconnectWhenWritten(); }

    QByteArray received;
    bool closedByPeer = false;

private:
    LocalServer m_server;
    LocalConnection* m_pConnection = nullptr;
    bool m_listening = false;
};

// What a source told: the windows, and why it stopped.
struct Heard {
    std::vector<FocusedWindow> windows;
    std::vector<std::string> stops;
    // The listener points back to this object, which must therefore outlive the source it is given
    // to.
    FocusSource::Listener Listener()
    {
        return [this](const FocusedWindow& window) { windows.push_back(window); };
    }
    // Called before Start, so that trouble during the start is heard too. News of another kind
    // fails the test.
    void Follow(FocusSource& source)
    {
        source.OnNews([this](const FocusSourceNews& news) {
            EXPECT_EQ(news.kind, FocusSourceNews::Kind::Trouble);
            stops.push_back(news.detail);
        });
    }
};


// SetUp goes through the whole opening exchange, so each test begins with one window already
// heard, and its counts start from 1.
class SwaySourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Has to listen before the source starts, because connecting to a path nobody serves fails
        // at once.
        compositor = std::make_unique<FakeCompositor>(folder.filePath("sway-ipc.sock"));
        ASSERT_TRUE(compositor->Listening());
        source = std::make_unique<SwayFocusSource>(folder.filePath("sway-ipc.sock").toStdString());
        heard.Follow(*source);
        std::string reason;
        ASSERT_TRUE(source->Start(heard.Listener(), reason)) << reason;
        ASSERT_TRUE(compositor->Accept());
        // It subscribes to window and workspace events, then asks for the tree.
        const std::string asked = SwayIpc::Encode(SwayIpc::SUBSCRIBE, R"(["window","workspace"])")
                                  + SwayIpc::Encode(SwayIpc::GET_TREE, "");
        // Waits for at least the expected length and then compares everything, so surplus bytes
        // show as a difference.
        ASSERT_TRUE(SpinUntil([&] { return compositor->received.size() >= qsizetype(asked.size()); }));
        // The order matters: subscribed first, the source still hears of a focus change that
        // happens while the tree is being fetched.
        ASSERT_EQ(compositor->received.toStdString(), asked);
        compositor->Write(SwayIpc::Encode(SwayIpc::SUBSCRIBE, R"({"success":true})")
                          + SwayIpc::Encode(SwayIpc::GET_TREE, Recorded("get-tree.json")));
        ASSERT_TRUE(SpinUntil([&] { return !heard.windows.empty(); }));
        ASSERT_EQ(heard.windows, std::vector{RECORDED_GAME});
    }

    QTemporaryDir folder;
    std::unique_ptr<FakeCompositor> compositor;
    // Declared before the source and so destroyed after it, as the source's callbacks point here.
    Heard heard;
    std::unique_ptr<SwayFocusSource> source;
};

TEST_F(SwaySourceTest, EventsInPiecesReachTheListener)
{
    const std::string events = SwayIpc::Encode(SwayIpc::EVENT_WINDOW, Recorded("focus-native.json"))
                               + SwayIpc::Encode(SwayIpc::EVENT_WORKSPACE, Recorded("workspace-empty.json"));
    // Pieces of 500 bytes cut the messages without regard to headers or JSON, so the source has to
    // put them together again.
    for (std::size_t at = 0; at < events.size(); at += 500) {
        compositor->Write(events.substr(at, 500));
        // The condition is never true, so this spins for its whole time and lets each piece be
        // read separately.
        SpinUntil([] { return false; }, 5);
    }
    // The game from the tree, then one window for each of the two events.
    ASSERT_TRUE(SpinUntil([&] { return heard.windows.size() == 3; }));
    EXPECT_EQ(heard.windows[1].appId, "foot");
    // An empty workspace is reported as an empty window: nothing has the focus.
    EXPECT_EQ(heard.windows[2], FocusedWindow{});
}

TEST_F(SwaySourceTest, AnOversizedMessageDropsTheConnection_SaidOnce_ProfileLeftAlone)
{
    std::string huge = SwayIpc::Encode(SwayIpc::EVENT_WINDOW, "");
    const std::uint32_t length = 0x7FFFFFFF;
    // A message starts with the six bytes "i3-ipc", then four bytes of length, so the length is at
    // offset 6. 0x7FFFFFFF is the 2147483647 expected in the text below.
    huge.replace(6, 4, reinterpret_cast<const char*>(&length), 4);
    // Only 4096 bytes follow, so the source has to refuse by the header; waiting for the full
    // length would never end.
    compositor->Write(huge + std::string(4096, '{'));
    EXPECT_TRUE(SpinUntil([&] { return compositor->closedByPeer; }));
    // Gives a second report time to arrive before they are counted.
    SpinUntil([] { return false; }, 100);
    ASSERT_EQ(heard.stops.size(), 1u);
    EXPECT_EQ(heard.stops[0].find("sway: sway sent a message of 2147483647 bytes"), 0u) << heard.stops[0];
    EXPECT_EQ(heard.windows.size(), 1u) << "no window reported for a broken stream";
}

TEST_F(SwaySourceTest, SwayClosingIsSaidOnce_ProfileLeftAlone)
{
    compositor->Close();
    // Spins the full time and does not stop at the first report, so a repeated one would be
    // caught.
    SpinUntil([] { return false; }, 200);
    EXPECT_EQ(heard.stops, std::vector<std::string>{"sway: sway closed its IPC socket"});
    // Still just the window from the start: an empty one here would say that the focus had gone.
    EXPECT_EQ(heard.windows.size(), 1u);
}

TEST(SwaySource, NoSocketSaysWhy)
{
    EnsureApplication();
    QTemporaryDir folder;
    std::string reason;
    Heard heard;
    // A path without a socket is named in the reason; the source built without a path below names
    // the environment variable instead.
    EXPECT_FALSE(SwayFocusSource(folder.filePath("gone.sock").toStdString()).Start(heard.Listener(), reason));
    EXPECT_NE(reason.find("gone.sock"), std::string::npos) << reason;
    // Cleared so that the first reason cannot answer for the second.
    reason.clear();
    EXPECT_FALSE(SwayFocusSource().Start(heard.Listener(), reason));
    EXPECT_NE(reason.find("SWAYSOCK"), std::string::npos) << reason;
}

TEST(CompositorSocket, ASocketServedByAnotherUserIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can serve a socket as another user here";
    QTemporaryDir folder;
    // Qt has one hex digit each for owner, user, group and others, so this opens the folder to
    // everyone. QTemporaryDir makes it for its owner only, and the child must create its socket
    // there as another user.
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7777)));
    const std::string path = folder.filePath("sway-ipc.sock").toStdString();
    int ready[2];
    // The child writes one byte once it listens, so the parent does not connect too early.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t other = ::fork();
    if (other == 0) { // a listener of user "nobody", until it is killed
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.c_str(), path.size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // The user is changed before listen, because the kernel records the listener's credentials
        // at that call and shows those to whoever connects.
        if (::setuid(65534) != 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || ::listen(fd, 4) != 0)
            ::_exit(1);
        (void)!::write(ready[1], "r", 1);
        // Keeps the listener open and never returns, so the child does not run on into the rest of
        // the tests.
        for (;;)
            ::pause();
    }
    ::close(ready[1]); // a child that fails ends the read
    char byte = 0;
    // A child that failed closes its end without writing; the read then gives 0, not 1.
    const bool listening = ::read(ready[0], &byte, 1) == 1;
    const auto opened = CompositorSocket::Connect(path);
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    ::close(ready[0]);
    // Checked only after the child is killed and waited for, since a failing ASSERT returns at
    // once and would leave it running.
    ASSERT_TRUE(listening);
    EXPECT_EQ(opened.socket, nullptr);
    EXPECT_EQ(opened.result.reason, path + ": served by another user");
}

// Hyprland's two sockets in the instance's folder: events (socket2) and requests.
class HyprlandSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        ASSERT_TRUE(runtime.isValid());
        // The old location under /tmp is shared by the whole machine, so process id and counter
        // keep test runs and tests apart.
        signature = "a1b2c3d4_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    }
    void TearDown() override
    {
        // With an error code, remove_all does not throw when the test made no folder there.
        std::error_code ec;
        std::filesystem::remove_all("/tmp/hypr/" + signature, ec);
    }

    // Listens where Hyprland would: under $XDG_RUNTIME_DIR, or in /tmp as before 0.40.
    QString InstanceFolder(bool old)
    {
        const QString folder = (old ? QString("/tmp") : runtime.path()) + "/hypr/" + QString::fromStdString(signature);
        std::filesystem::create_directories(folder.toStdString());
        return folder;
    }
    // The session is handed over as a value, so the process's environment is left alone. The
    // runtime folder is given in every case; a socket in /tmp is found although that folder holds
    // none.
    bool StartInSession()
    {
        source = std::make_unique<HyprlandFocusSource>(
            DesktopSession{.runtimeDir = runtime.path().toStdString(), .hyprlandSignature = signature});
        heard.Follow(*source);
        return source->Start(heard.Listener(), reason);
    }

    // Static because a new fixture object is made for each test, where an ordinary member would
    // start at 0 again.
    static inline int counter = 0;
    QTemporaryDir runtime;
    std::string signature;
    Heard heard;
    std::string reason;
    std::unique_ptr<HyprlandFocusSource> source;
};

TEST_F(HyprlandSourceTest, RecordedLinesInPiecesReachTheListener_TheStartAsksForTheFocusedWindow)
{
    const QString folder = InstanceFolder(false);
    // Both sockets must be listening before the source starts.
    FakeCompositor events(folder + "/.socket2.sock"), requests(folder + "/.socket.sock");
    ASSERT_TRUE(StartInSession()) << reason;
    ASSERT_TRUE(events.Accept());
    ASSERT_TRUE(requests.Accept());
    ASSERT_TRUE(SpinUntil([&] { return requests.received == "j/activewindow"; }));
    requests.Write(R"({"address":"0x55d0f8a1b2c0","class":"kitty","title":"~","xwayland":false})");
    // The answer carries no length of its own; closing the connection marks its end.
    requests.Close();
    ASSERT_TRUE(SpinUntil([&] { return heard.windows.size() == 1; }));
    EXPECT_EQ(heard.windows[0].appId, "kitty");

    // Five lines but only two windows: the id ends at the first comma, though the title has
    // another, and the v2 and workspace lines add nothing. An empty id before the comma means that
    // no window has the focus.
    const std::string lines = "activewindow>>steam_app_1234,Game, with a comma\nactivewindowv2>>55d0f8a1c000\n"
                              "workspace>>3\nactivewindow>>,\nactivewindowv2>>,\n";
    // Seven bytes at a time splits even "activewindow>>", which has 14, so lines must be gathered
    // up to their newline.
    for (std::size_t at = 0; at < lines.size(); at += 7) {
        events.Write(lines.substr(at, 7));
        SpinUntil([] { return false; }, 2);
    }
    ASSERT_TRUE(SpinUntil([&] { return heard.windows.size() == 3; }));
    EXPECT_EQ(heard.windows[1].appId, "steam_app_1234");
    EXPECT_EQ(heard.windows[2], FocusedWindow{});

    events.Close();
    SpinUntil([] { return false; }, 200);
    EXPECT_EQ(heard.stops, std::vector<std::string>{"hyprland: Hyprland closed its event socket"});
    EXPECT_EQ(heard.windows.size(), 3u) << "the profile is left alone";
}

TEST_F(HyprlandSourceTest, AnOlderHyprlandIsFoundInTmp_AnAnswerOlderThanAnEventIsDropped)
{
    const QString folder = InstanceFolder(true);
    FakeCompositor events(folder + "/.socket2.sock"), requests(folder + "/.socket.sock");
    ASSERT_TRUE(StartInSession()) << reason;
    ASSERT_TRUE(events.Accept());
    ASSERT_TRUE(requests.Accept());
    // The event comes while the request is still unanswered, so it is the newer news. Taking the
    // late answer would put kitty back over firefox.
    events.Write("activewindow>>firefox,Mozilla Firefox\n");
    ASSERT_TRUE(SpinUntil([&] { return heard.windows.size() == 1; }));
    requests.Write(R"({"class":"kitty"})");
    requests.Close();
    // That nothing happens cannot be waited for, so the full time has to pass before the count.
    SpinUntil([] { return false; }, 200);
    ASSERT_EQ(heard.windows.size(), 1u);
    EXPECT_EQ(heard.windows[0].appId, "firefox");
}

TEST_F(HyprlandSourceTest, NoSessionOrNoSocketSaysWhy)
{
    // No folder was made for this signature, so the reason has to name the place that was
    // searched.
    EXPECT_FALSE(StartInSession());
    EXPECT_NE(reason.find(runtime.path().toStdString() + "/hypr/"), std::string::npos) << reason;
    reason.clear();
    // A missing signature is "not set"; one that would climb out of Hyprland's folder is
    // named as refused, with why.
    struct Case {
        const char* signature;
        const char* said;
    };
    // The first character is judged before the rest: "../../etc" also holds '/', but is refused
    // for its '.'. "abc/../../x" starts harmlessly and is refused for the '/'.
    for (const Case c : {Case{"", "HYPRLAND_INSTANCE_SIGNATURE is not set"},
                         Case{"../../etc", "HYPRLAND_INSTANCE_SIGNATURE is refused: it starts with '.'"},
                         Case{".hidden", "HYPRLAND_INSTANCE_SIGNATURE is refused: it starts with '.'"},
                         Case{"/run/user/0", "HYPRLAND_INSTANCE_SIGNATURE is refused: it holds '/'"},
                         Case{"abc/../../x", "HYPRLAND_INSTANCE_SIGNATURE is refused: it holds '/'"}}) {
        reason.clear();
        EXPECT_FALSE(HyprlandFocusSource(DesktopSession{.hyprlandSignature = c.signature})
                         .Start(heard.Listener(), reason))
            << c.signature;
        EXPECT_NE(reason.find(c.said), std::string::npos) << c.signature << ": " << reason;
    }
}

} // namespace
