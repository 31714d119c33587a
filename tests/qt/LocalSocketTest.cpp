// SPDX-License-Identifier: GPL-2.0-or-later
// The utility's own Unix-domain sockets: what the single-instance channel and the
// simulated mouse's console rely on, against a plain client.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <string>
#include <future>
#include <vector>

#include "SanitizedBuild.h"
#include "TestApplication.h"
#include "device/ipc/LocalSocket.h"

namespace {

using namespace std::chrono_literals;

class LocalSocketTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath("s.sock");
    }

    // Listens at path and keeps the first connection that comes in.
    void Serve()
    {
        server = std::make_unique<LocalServer>();
        QString error;
        ASSERT_TRUE(server->Listen(path, &error)) << error.toStdString();
        QObject::connect(server.get(), &LocalServer::newConnection, [this] {
            while (LocalConnection* c = server->NextPendingConnection())
                if (!connection)
                    connection = c;
        });
    }
    // A client, once the server has its end of it.
    std::optional<LocalClient> ConnectClient()
    {
        std::optional<LocalClient> client = LocalClient::Connect(path, 1s);
        if (client && !SpinUntil([&] { return connection != nullptr; }))
            client.reset();
        return client;
    }

    // What read() returns, run on a thread while this one runs the event loop that writes
    // what it reads.
    template <class Read>
    static auto WhileServing(Read read)
    {
        auto result = std::async(std::launch::async, read);
        SpinUntil([&] { return result.wait_for(0s) == std::future_status::ready; }, 20000);
        return result.get();
    }

    QTemporaryDir folder;
    QString path;
    std::unique_ptr<LocalServer> server;
    LocalConnection* connection = nullptr;
};

TEST_F(LocalSocketTest, Listen_NeverReplacesAFileAndTheSocketGoesWithItsServer)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();
    LocalServer blocked;
    QString error;
    EXPECT_FALSE(blocked.Listen(path, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(LocalServer::RemoveSocket(path)) << "only sockets are removed";
    EXPECT_EQ(QFile(path).size(), 7);
    ASSERT_TRUE(QFile::remove(path));

    Serve();
    struct stat status {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_FALSE(LocalServer().Listen(path)) << "a live socket is not taken over";
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"s.sock"}) << "the private folder it was bound in is gone";

    // A server that lost its file to a successor leaves the successor's alone.
    ASSERT_TRUE(LocalServer::RemoveSocket(path));
    LocalServer successor;
    ASSERT_TRUE(successor.Listen(path));
    server.reset();
    EXPECT_TRUE(LocalClient::Connect(path, 100ms)) << "the successor still answers";
    {
        LocalServer own;
        ASSERT_TRUE(LocalServer::RemoveSocket(path));
        ASSERT_TRUE(own.Listen(path));
    }
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(LocalSocketTest, Lines_ArriveWholeHoweverTheyAreSplitAndBothWays)
{
    Serve();
    std::optional<LocalClient> client = ConnectClient();
    ASSERT_TRUE(client);
    int readyReads = 0;
    QObject::connect(connection, &LocalConnection::readyRead, [&] { ++readyReads; });

    ASSERT_TRUE(client->Send("app", 1s));
    ASSERT_TRUE(SpinUntil([&] { return readyReads == 1; }));
    EXPECT_FALSE(connection->CanReadLine());
    ASSERT_TRUE(client->Send("ly 3\nshow\npar", 1s));
    ASSERT_TRUE(SpinUntil([&] { return readyReads == 2; }));
    EXPECT_EQ(connection->ReadLine(), "apply 3\n");
    EXPECT_EQ(connection->ReadLine(), "show\n");
    EXPECT_FALSE(connection->CanReadLine());
    EXPECT_EQ(connection->BytesAvailable(), 3);

    connection->Write("applied\nrefu");
    connection->Write("sed\n");
    EXPECT_EQ(WhileServing([&] { return client->ReadLine(2s); }), "applied");
    EXPECT_EQ(client->ReadLine(2s), "refused");
    EXPECT_EQ(WhileServing([&] { return client->ReadLine(50ms); }), std::nullopt) << "nothing more: the wait ends";
}

TEST_F(LocalSocketTest, ALargeWrite_ReachesASlowReaderWholeBeforeTheClose)
{
    Serve();
    std::optional<LocalClient> client = ConnectClient();
    ASSERT_TRUE(client);
    int disconnects = 0;
    QObject::connect(connection, &LocalConnection::disconnected, [&] { ++disconnects; });

    // Far more than the socket's buffer: most of it waits on our side.
    std::string sent;
    for (int i = 0; sent.size() < 4'000'000; ++i)
        sent += "feature " + std::to_string(i) + " 07 20 0a 00 00 00 00 00\n";
    connection->Write(QByteArray::fromStdString(sent));
    connection->DisconnectWhenWritten();
    connection->Write("too late\n");

    const std::string received = WhileServing([&] {
        std::string all;
        while (std::optional<std::string> line = client->ReadLine(5s))
            all += *line + '\n';
        return all;
    });
    EXPECT_EQ(disconnects, 1);
    EXPECT_EQ(received.size(), sent.size());
    EXPECT_TRUE(received == sent) << "every byte, in order";
    SpinUntil([] { return false; }, 50);
    EXPECT_EQ(disconnects, 1);
}

TEST_F(LocalSocketTest, APeerThatCloses_LeavesItsLastBytesReadableThenDisconnectsOnce)
{
    Serve();
    {
        std::optional<LocalClient> client = ConnectClient();
        ASSERT_TRUE(client);
        ASSERT_TRUE(client->Send("show\nhalf", 1s));
    }
    QByteArray atDisconnect;
    int disconnects = 0;
    QObject::connect(connection, &LocalConnection::disconnected, [&] {
        ++disconnects;
        atDisconnect = connection->ReadLine();
        atDisconnect += connection->ReadLine();
    });
    ASSERT_TRUE(SpinUntil([&] { return disconnects == 1; }));
    EXPECT_EQ(atDisconnect, "show\nhalf");
    connection->Write("answer nobody reads\n"); // must neither crash nor signal again
    connection->DisconnectWhenWritten();
    SpinUntil([] { return false; }, 50);
    EXPECT_EQ(disconnects, 1);
}

TEST_F(LocalSocketTest, Client_FindsNoServerWhereNoneListens)
{
    EXPECT_FALSE(LocalClient::Connect(path, 100ms)) << "no file";
    {
        LocalServer gone;
        ASSERT_TRUE(gone.Listen(path));
        ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(path + ".kept").constData()), 0);
    }
    EXPECT_FALSE(LocalClient::Connect(path + ".kept", 100ms)) << "a socket file nobody listens on";
    EXPECT_FALSE(LocalClient::Connect(QString(200, 'x'), 100ms)) << "a path too long for a socket";
}

} // namespace

// Out of descriptors, accept fails while the listening socket stays readable: the server
// must wait (for a connection to close, or a moment), not spin the event loop, and take
// the waiting client once a descriptor is free.
TEST_F(LocalSocketTest, OutOfDescriptors_AcceptingWaitsInsteadOfSpinning)
{
    if (SANITIZED_BUILD)
        GTEST_SKIP() << "the sanitizer runtime needs free descriptors of its own";
    Serve();
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    // Every descriptor below a low limit taken, so accept4 gets EMFILE.
    rlimit low = saved;
    low.rlim_cur = 256;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<int> filler;
    for (int fd; (fd = ::dup(0)) >= 0;)
        filler.push_back(fd);
    ASSERT_FALSE(filler.empty());
    // The client's own descriptor: one freed for it, then taken by its socket.
    ::close(filler.back());
    filler.pop_back();
    auto client = LocalClient::Connect(path, 1s);
    ASSERT_TRUE(client);

    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    const auto start = std::chrono::steady_clock::now();
    SpinUntil([] { return false; }, 600);
    getrusage(RUSAGE_SELF, &after);
    const auto cpu = [](const rusage& r) {
        return std::chrono::seconds(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
               std::chrono::microseconds(r.ru_utime.tv_usec + r.ru_stime.tv_usec);
    };
    const auto wall = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(connection, nullptr);
    EXPECT_LT(cpu(after) - cpu(before), wall / 3) << "the event loop spun while accept failed";

    for (int fd : filler)
        ::close(fd);
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_TRUE(SpinUntil([&] { return connection != nullptr; }, 2000));
}
