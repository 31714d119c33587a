// SPDX-License-Identifier: GPL-2.0-or-later
// The focus reports' way in over a private session bus, under load: a fake GNOME Shell (a
// connection of its own owning org.gnome.Shell) calls the utility's focus method in
// bursts, in floods of distinct and of huge ids, and across restarts of the Shell. Every
// call of the Shell reaches the listener, in the order sent; nobody else's does; the
// owner is followed without asking the bus per call.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QProcess>
#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <unistd.h>

#include "PrivateDbusSession.h"
#include "TestApplication.h"
#include "platform/focus/FocusBusService.h"

// Failures show the text, not its code units.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

const QString SHELL = QStringLiteral("org.gnome.Shell");
const QString ACCESS_DENIED = QStringLiteral("org.freedesktop.DBus.Error.AccessDenied");
constexpr int CALL_TIMEOUT_MS = 60000;

QDBusMessage FocusCall(const QString& wmClass, const QString& appId = {})
{
    QDBusMessage call = QDBusMessage::createMethodCall(FOCUS_BUS_NAME, FOCUS_OBJECT_PATH, FOCUS_INTERFACE,
                                                       QStringLiteral("WindowFocused"));
    call.setArguments({appId, wmClass, QString()});
    return call;
}

// The calls of one sender, sent without waiting between them, the way a desktop fires
// them while the user runs through windows.
struct Burst {
    const QDBusConnection* from;
    std::vector<QString> classes;
};

std::size_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

class FocusBusServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        if (bus.Address().empty())
            GTEST_SKIP() << "no private bus: " << bus.Error();
        utility = Connect("orbax-side");
        shell = Connect("fake-shell");
        stranger = Connect("stranger");
        ASSERT_TRUE(utility.isConnected() && shell.isConnected() && stranger.isConnected());
        ASSERT_TRUE(shell.registerService(SHELL));
        service = std::make_unique<FocusBusService>(utility, SHELL, [this](const FocusedWindow& window) {
            ++applied;
            if (recordAll)
                classes.push_back(QString::fromStdString(window.className));
        });
        std::string reason;
        bool owned = false;
        ASSERT_TRUE(service->Publish(reason, [&owned](bool ok, const std::string&) { owned = ok; })) << reason;
        ASSERT_TRUE(SpinUntil([&owned] { return owned; }));
    }
    void TearDown() override
    {
        service.reset();
        for (const QString& name : connections)
            QDBusConnection::disconnectFromBus(name);
    }

    QDBusConnection Connect(const QString& name)
    {
        connections << name;
        return QDBusConnection::connectToBus(QString::fromStdString(bus.Address()), name);
    }

    // Sends the bursts' calls interleaved (the first call of each, then the second...),
    // none waiting for another, then waits for every answer. Per burst, the answers in
    // order. (Never a blocking call here: the service answers on this very thread.)
    std::vector<std::vector<QDBusMessage>> Send(const std::vector<Burst>& bursts)
    {
        std::vector<std::vector<QDBusPendingCall>> pending(bursts.size());
        std::size_t longest = 0;
        for (const Burst& burst : bursts)
            longest = std::max(longest, burst.classes.size());
        for (std::size_t i = 0; i < longest; ++i)
            for (std::size_t b = 0; b < bursts.size(); ++b)
                if (i < bursts[b].classes.size())
                    pending[b].push_back(bursts[b].from->asyncCall(FocusCall(bursts[b].classes[i]), CALL_TIMEOUT_MS));
        SpinUntil(
            [&] {
                return std::all_of(pending.begin(), pending.end(), [](const auto& calls) {
                    return std::all_of(calls.begin(), calls.end(), [](const auto& call) { return call.isFinished(); });
                });
            },
            CALL_TIMEOUT_MS);
        std::vector<std::vector<QDBusMessage>> replies(bursts.size());
        for (std::size_t b = 0; b < bursts.size(); ++b)
            for (const QDBusPendingCall& call : pending[b])
                replies[b].push_back(call.reply());
        return replies;
    }
    // The error name of each answer, empty where the call was accepted.
    static std::vector<QString> Errors(const std::vector<QDBusMessage>& replies)
    {
        std::vector<QString> names;
        for (const QDBusMessage& reply : replies)
            names.push_back(reply.type() == QDBusMessage::ReplyMessage ? QString() : reply.errorName());
        return names;
    }

    PrivateDbusSession bus;
    QStringList connections;
    QDBusConnection utility{QString()}, shell{QString()}, stranger{QString()};
    std::unique_ptr<FocusBusService> service;
    std::size_t applied = 0;
    bool recordAll = true;
    std::vector<QString> classes; // what the listener got, in order
};

std::vector<QString> Accepted(std::size_t n) { return std::vector<QString>(n, QString()); }

TEST_F(FocusBusServiceTest, BurstsOfTheShell_AreAppliedInTheOrderSent_TheLastSentDecides)
{
    struct Shape {
        const char* name;
        std::function<QString(int i)> id;
    };
    const auto a = QStringLiteral("game-a"), b = QStringLiteral("game-b");
    const Shape shapes[] = {
        {"alternating, ends on b", [&](int i) { return i % 2 ? b : a; }},
        {"alternating, ends on a", [&](int i) { return i % 2 ? a : b; }},
        {"all a but the last", [&](int i) { return i == 199 ? b : a; }},
        {"b once at the start", [&](int i) { return i == 0 ? b : a; }},
    };
    for (int run = 0; run < 20; ++run) {
        const Shape& shape = shapes[run % std::size(shapes)];
        SCOPED_TRACE(testing::Message() << "run " << run << ": " << shape.name);
        std::vector<QString> sent;
        for (int i = 0; i < 200; ++i)
            sent.push_back(shape.id(i));
        classes.clear();
        EXPECT_EQ(Errors(Send({{&shell, sent}}).front()), Accepted(sent.size()));
        ASSERT_EQ(classes, sent);
    }
}

TEST_F(FocusBusServiceTest, TwentyThousandCallsOfTheShell_NoneRefused_NoOwnerLookupPerCall)
{
    // The bus's own record of who asks it for the Shell's owner.
    QProcess monitor;
    monitor.start(QStringLiteral("dbus-monitor"),
                  {QStringLiteral("--address"), QString::fromStdString(bus.Address()),
                   QStringLiteral("type='method_call',member='GetNameOwner'")});
    if (!monitor.waitForStarted())
        GTEST_SKIP() << "dbus-monitor is not installed";
    QString watched;
    auto monitorSaid = [&](const QString& text) {
        return SpinUntil([&] {
            watched += QString::fromUtf8(monitor.readAllStandardOutput());
            return watched.contains(text);
        });
    };
    ASSERT_TRUE(monitorSaid(QStringLiteral("NameLost"))); // it is monitoring

    std::vector<QString> sent;
    for (int i = 0; i < 20000; ++i)
        sent.push_back(QStringLiteral("app-%1").arg(i));
    EXPECT_EQ(Errors(Send({{&shell, sent}}).front()), Accepted(sent.size()));
    EXPECT_EQ(classes, sent);

    // A question of our own marks the end of what the monitor has to show.
    stranger.call(QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                 "org.freedesktop.DBus", "GetNameOwner")
                      << QStringLiteral("org.orbax.end.of.test"));
    ASSERT_TRUE(monitorSaid(QStringLiteral("org.orbax.end.of.test")));
    EXPECT_EQ(watched.count(QStringLiteral("sender=") + utility.baseService() + ' '), 0) << watched.toStdString();
    monitor.kill();
    monitor.waitForFinished();
}

TEST_F(FocusBusServiceTest, AStrangerAmidTheShellsBurst_IsRefused_TheShellsCallsAllApplied)
{
    std::vector<QString> fromShell, fromStranger;
    for (int i = 0; i < 200; ++i) {
        fromShell.push_back(i % 2 ? QStringLiteral("game-b") : QStringLiteral("game-a"));
        fromStranger.push_back(QStringLiteral("steam_app_%1").arg(i));
    }
    const auto replies = Send({{&shell, fromShell}, {&stranger, fromStranger}});
    EXPECT_EQ(Errors(replies[0]), Accepted(fromShell.size()));
    EXPECT_EQ(Errors(replies[1]), std::vector<QString>(fromStranger.size(), ACCESS_DENIED));
    EXPECT_EQ(replies[1].back().errorMessage(), QStringLiteral("only org.gnome.Shell reports the focus"));
    EXPECT_EQ(classes, fromShell);
}

TEST_F(FocusBusServiceTest, ANewShell_IsBelievedFromItsFirstCall_TheOldOnesCallsAreRefused)
{
    using Interface = QDBusConnectionInterface;
    struct Restart {
        const char* name;
        bool replace; // a Shell started with --replace takes the name over in one step
    };
    const Restart restarts[] = {{"released, then taken", false}, {"taken over", true}};
    // Every Shell here lets a later one take its name over.
    auto take = [](const QDBusConnection& shell, Interface::ServiceQueueOptions how) {
        return shell.interface()->registerService(SHELL, how, Interface::AllowReplacement).value() ==
               Interface::ServiceRegistered;
    };
    QDBusConnection old = shell;
    ASSERT_TRUE(old.unregisterService(SHELL) && take(old, Interface::DontQueueService));
    for (int generation = 0; generation < 10; ++generation) {
        const Restart& restart = restarts[generation % 2];
        SCOPED_TRACE(testing::Message() << "generation " << generation << ": " << restart.name);
        QDBusConnection next = Connect(QStringLiteral("shell-%1").arg(generation));
        ASSERT_TRUE(next.isConnected());
        if (!restart.replace) {
            ASSERT_TRUE(old.unregisterService(SHELL));
        }
        ASSERT_TRUE(take(next, restart.replace ? Interface::ReplaceExistingService : Interface::DontQueueService));
        // At once: the new Shell's calls, a burst of them, with the old one's in between.
        classes.clear();
        const auto replies = Send({{&next, {"new-1", "new-2", "new-3"}}, {&old, {"old-1", "old-2"}}});
        EXPECT_EQ(Errors(replies[0]), Accepted(3));
        EXPECT_EQ(Errors(replies[1]), std::vector<QString>(2, ACCESS_DENIED));
        EXPECT_EQ(classes, (std::vector<QString>{"new-1", "new-2", "new-3"}));
        old = next;
    }
}

TEST_F(FocusBusServiceTest, AFloodOfDistinctHugeIds_LeavesMemoryFlat_FromTheShellAndFromAStranger)
{
    recordAll = false;
    constexpr int ID_BYTES = 256 * 1024, BATCH = 8;
    int serial = 0;
    // Each id distinct and 256 KiB long, in batches so the sending side holds little.
    auto flood = [&](const QDBusConnection& from, int calls) {
        for (int done = 0; done < calls; done += BATCH) {
            std::vector<QDBusPendingCall> pending;
            for (int i = 0; i < BATCH; ++i) {
                QString id = QStringLiteral("%1-").arg(++serial);
                id += QString(ID_BYTES, QLatin1Char('x'));
                pending.push_back(from.asyncCall(FocusCall(QStringLiteral("huge"), id), CALL_TIMEOUT_MS));
            }
            SpinUntil([&] { return std::all_of(pending.begin(), pending.end(), [](auto& c) { return c.isFinished(); }); },
                      CALL_TIMEOUT_MS);
        }
    };
    for (const bool fromShell : {true, false}) {
        SCOPED_TRACE(fromShell ? "the Shell" : "a stranger");
        const QDBusConnection& from = fromShell ? shell : stranger;
        flood(from, 4 * BATCH); // the allocator's first growth is not what is measured
        const std::size_t before = ResidentBytes();
        applied = 0;
        flood(from, 50 * BATCH); // 100 MiB of ids through the bus
        const std::size_t after = ResidentBytes();
        EXPECT_EQ(applied, fromShell ? 50u * BATCH : 0u);
        EXPECT_LT(after, before + 24 * 1024 * 1024) << "before " << before << ", after " << after;
    }
}

} // namespace
