// SPDX-License-Identifier: GPL-2.0-or-later
// One instance per settings folder and user: a second start shows the first, the socket
// lives in a private folder, foreign sockets are refused, the channel keeps its limits.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <functional>
#include <future>
#include <optional>
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/qt/SingleInstance.h"
#include "device/InstanceProtocol.h"
#include "device/ipc/LocalSocket.h"
#include "TempFolder.h"
#include "TestApplication.h"

namespace {

// A runtime folder and a settings folder of the test's own; a claim that waits for an
// answer runs on a thread of its own while this one serves the instance.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        m_OldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(m_Runtime.Path().string()));
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", m_OldRuntime); }

    // Claims from another thread and waits, serving this thread's instances meanwhile.
    SingleInstance::ClaimResult ClaimElsewhere(QString* error = nullptr)
    {
        auto claim = std::async(std::launch::async, [&] {
            SingleInstance other(m_Settings.Path());
            return other.Claim(error);
        });
        SpinUntil([&] { return claim.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 15000);
        return claim.get();
    }

    // Sends bytes on a new connection from another thread and collects the answer lines
    // until the instance closes or the time is up.
    std::vector<std::string> Converse(const std::string& bytes)
    {
        auto talk = std::async(std::launch::async, [&] {
            std::vector<std::string> lines;
            auto client = LocalClient::Connect(SocketPath(), std::chrono::seconds(1));
            if (!client)
                return lines;
            client->Send(bytes, std::chrono::seconds(5));
            while (auto line = client->ReadLine(std::chrono::seconds(2)))
                lines.push_back(*line);
            return lines;
        });
        SpinUntil([&] { return talk.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 15000);
        return talk.get();
    }

    // Connections that take every client place of the instance until they are dropped.
    std::vector<LocalClient> HoldAllClientPlaces()
    {
        std::vector<LocalClient> held;
        for (std::size_t i = 0; i < INSTANCE_MAX_CLIENTS; ++i) {
            auto client = LocalClient::Connect(SocketPath(), std::chrono::seconds(1));
            EXPECT_TRUE(client);
            if (client)
                held.push_back(std::move(*client));
        }
        SpinUntil([] { return false; }, 200); // the instance accepts them
        return held;
    }

    QString SocketPath() const { return QString::fromStdString((m_Runtime / "orbax" / "CZEK_DUrudaApp").string()); }

    TempFolder m_Runtime;
    TempFolder m_Settings;
    QByteArray m_OldRuntime;
};

} // namespace

TEST_F(SingleInstanceTest, SecondClaimOnTheFolderShowsTheFirst_AndAnEndingFirstIsWaitedFor)
{
    auto first = std::make_unique<SingleInstance>(m_Settings.Path());
    ASSERT_EQ(first->Claim(nullptr), SingleInstance::ClaimResult::First);
    int shows = 0;
    first->SetShowHandler([&] { return ++shows, true; });
    EXPECT_EQ(ClaimElsewhere(), SingleInstance::ClaimResult::OtherShown);
    EXPECT_EQ(shows, 1);

    // The first is ending: it answers so, then closes and goes; the second then starts.
    first->SetShowHandler([] { return false; });
    QTimer::singleShot(300, [&] { first.reset(); });
    EXPECT_EQ(ClaimElsewhere(), SingleInstance::ClaimResult::First);
}

TEST_F(SingleInstanceTest, SocketLivesInAPrivateFolderAndGoesWithTheInstance)
{
    {
        SingleInstance first(m_Settings.Path());
        ASSERT_EQ(first.Claim(nullptr), SingleInstance::ClaimResult::First);
        EXPECT_EQ(QFileInfo(SocketPath()).isSymLink(), false);
        EXPECT_TRUE(QFileInfo::exists(SocketPath()));
        const auto folder = std::filesystem::status(m_Runtime / "orbax").permissions();
        EXPECT_EQ(folder & std::filesystem::perms::all, std::filesystem::perms::owner_all);
        const auto perms = QFile::permissions(SocketPath());
        EXPECT_FALSE(perms & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup));
        first.Close();
        EXPECT_FALSE(QFileInfo::exists(SocketPath()));
    }
    // Without XDG_RUNTIME_DIR: a folder of the user's own in the temporary folder.
    TempFolder temp;
    const std::optional<QByteArray> oldTmp =
        qEnvironmentVariableIsSet("TMPDIR") ? std::optional(qgetenv("TMPDIR")) : std::nullopt;
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QByteArray::fromStdString(temp.Path().string()));
    SingleInstance first(m_Settings.Path());
    EXPECT_EQ(first.Claim(nullptr), SingleInstance::ClaimResult::First);
    const auto folder = temp / ("orbax-" + std::to_string(::geteuid()));
    EXPECT_TRUE(std::filesystem::is_socket(folder / "CZEK_DUrudaApp"));
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    if (oldTmp)
        qputenv("TMPDIR", *oldTmp);
    else
        qunsetenv("TMPDIR");
}

// What another user (or a stray file) left at the socket's place is refused with the
// reason, never obeyed and never removed. Another user's folder and socket are made here
// by giving them to "nobody", which only root may do.
TEST_F(SingleInstanceTest, ForeignFolderSocketOrFileAtThePlace_IsRefusedWithAReason)
{
    namespace fs = std::filesystem;
    const fs::path folder = m_Runtime / "orbax";
    const fs::path socket = folder / "CZEK_DUrudaApp";
    auto makeSocket = [&] {
        LocalServer server;
        ASSERT_TRUE(server.Listen(QString::fromStdString(socket.string())));
        // A copy that outlives the server: a hard link to the socket file.
        fs::create_hard_link(socket, folder / "kept");
    };
    struct Case {
        const char* what;
        std::function<void()> make;
        bool needsRoot;
        const char* reason;
    };
    const Case cases[] = {
        {"a file", [&] { fs::create_directories(folder); TempFolder::Write(socket, "x"); }, false, "not a socket"},
        {"a folder", [&] { fs::create_directories(socket); }, false, "not a socket"},
        {"another user's folder", [&] { fs::create_directories(folder); ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0); },
         true, "another user"},
        {"another user's socket",
         [&] {
             fs::create_directories(folder);
             makeSocket();
             fs::rename(folder / "kept", socket);
             ASSERT_EQ(::lchown(socket.c_str(), 65534, 65534), 0);
         },
         true, "another user"},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder);
        if (c.needsRoot && ::geteuid() != 0) {
            std::printf("skipped '%s': giving a file to another user needs root\n", c.what);
            continue;
        }
        c.make();
        SingleInstance instance(m_Settings.Path());
        QString error;
        EXPECT_EQ(instance.Claim(&error), SingleInstance::ClaimResult::Refused) << c.what;
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << c.what << ": " << error.toStdString();
        EXPECT_TRUE(fs::exists(fs::symlink_status(socket)) || c.what == std::string("another user's folder")) << c.what;
    }
}

TEST_F(SingleInstanceTest, Channel_KeepsTheConsolesLimits)
{
    SingleInstance first(m_Settings.Path());
    ASSERT_EQ(first.Claim(nullptr), SingleInstance::ClaimResult::First);
    std::vector<int> applied;
    first.SetApplyHandler([&](int profile) { return applied.push_back(profile), INSTANCE_APPLIED; });

    EXPECT_EQ(Converse("apply 2\napply 9\nhello\n"),
              (std::vector<std::string>{"applied", "error no profile 9", "error unknown request"}));
    EXPECT_EQ(applied, std::vector<int>{2});
    // Four requests a connection; the rest is refused and the connection ends.
    std::string thousand;
    for (int i = 0; i < 1000; ++i)
        thousand += "apply 1\n";
    const auto many = Converse(thousand);
    ASSERT_EQ(many.size(), INSTANCE_MAX_REQUESTS + 1);
    EXPECT_TRUE(many.back().starts_with("error too many requests"));
    // A line longer than the limit is not kept: one error line and the end.
    EXPECT_EQ(Converse(std::string(10 * 1024 * 1024, 'x')).front().substr(0, 19), "error line too long");
    EXPECT_EQ(applied.size(), 1u + INSTANCE_MAX_REQUESTS);

    // Clients at once: the one past the limit is told it is busy and closed.
    std::vector<LocalClient> held = HoldAllClientPlaces();
    const auto refused = Converse("show\n");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_TRUE(IsBusyAnswer(refused.front())) << refused.front();
    held.clear();
    SpinUntil([] { return false; }, 200);
    EXPECT_EQ(Converse("show\n"), std::vector<std::string>{"shown"});
}

// A command that finds every client place taken waits its turn instead of failing.
TEST_F(SingleInstanceTest, BusyChannel_ACommandWaitsItsTurnAndIsServed)
{
    SingleInstance first(m_Settings.Path());
    ASSERT_EQ(first.Claim(nullptr), SingleInstance::ClaimResult::First);
    std::vector<InstanceRequest> served;
    first.SetAppProfileHandler([&](const InstanceRequest& request) {
        served.push_back(request);
        return AppProfileAnswer{Result::Success(), {}};
    });
    std::vector<LocalClient> held = HoldAllClientPlaces();
    auto ask = std::async(std::launch::async, [&] {
        return SingleInstance::AskRunningInstance(m_Settings.Path(), SetRuleRequest("game.exe", 3));
    });
    // Turned away at least once while every place is held.
    SpinUntil([&] { return false; }, 300);
    EXPECT_TRUE(served.empty());
    held.clear();
    SpinUntil([&] { return ask.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 15000);
    const std::optional<AppProfileAnswer> answer = ask.get();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->result) << answer->result.reason;
    EXPECT_EQ(served, std::vector<InstanceRequest>{SetRuleRequest("game.exe", 3)});
}
