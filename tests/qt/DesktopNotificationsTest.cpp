// SPDX-License-Identifier: GPL-2.0-or-later
// The notification client against a fake org.freedesktop.Notifications on a private
// session bus: the call's arguments, one notification at a time, and a service that is
// missing or silent costing the window nothing.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QElapsedTimer>
#include <memory>

#include "FakeNotificationService.h"
#include "PrivateDbusSession.h"
#include "TestApplication.h"
#include "platform/DesktopNotifications.h"

namespace {

constexpr int ANSWER_MS = 5000;
// Show must return at once; this bounds a loaded machine's scheduling, not a wait.
constexpr qint64 RETURNS_AT_ONCE_MS = 100;

class DesktopNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        if (bus.Address().empty())
            GTEST_SKIP() << "no private bus: " << bus.Error();
        client = QDBusConnection::connectToBus(QString::fromStdString(bus.Address()), "orbax-notify-client");
        ASSERT_TRUE(client.isConnected());
    }
    void TearDown() override
    {
        notifications.reset();
        QDBusConnection::disconnectFromBus("orbax-notify-client");
    }
    DesktopNotifications& Client()
    {
        if (!notifications)
            notifications = std::make_unique<DesktopNotifications>(client);
        return *notifications;
    }
    // Shows and reports how long the call took.
    qint64 TimedShow(const QString& summary, const QString& body)
    {
        QElapsedTimer timer;
        timer.start();
        Client().Show(summary, body);
        return timer.elapsed();
    }

    PrivateDbusSession bus;
    QDBusConnection client{QString()};
    std::unique_ptr<DesktopNotifications> notifications;
};

TEST_F(DesktopNotificationsTest, Show_CallsNotifyAndTheNextOneReplacesIt)
{
    FakeNotificationService service(bus.Address());
    ASSERT_TRUE(service.ok);

    Client().Show(QStringLiteral("DPI 1600"), QStringLiteral("Profile 1, DPI level 2"));
    ASSERT_TRUE(SpinUntil([&] { return Client().LastId() != 0; }, ANSWER_MS));
    Client().Show(QString::fromUtf8("配置3"), QString::fromUtf8("应用程序规则：game.exe"));
    ASSERT_TRUE(SpinUntil([&] { return service.Calls().size() == 2; }, ANSWER_MS));

    const auto calls = service.Calls();
    EXPECT_EQ(calls[0].appName, "ORBAX");
    EXPECT_EQ(calls[0].replacesId, 0u);
    EXPECT_EQ(calls[0].icon, "orbax");
    EXPECT_EQ(calls[0].summary, "DPI 1600");
    EXPECT_EQ(calls[0].body, "Profile 1, DPI level 2");
    EXPECT_TRUE(calls[0].actions.isEmpty());
    EXPECT_GT(calls[0].timeout, 0);
    EXPECT_LE(calls[0].timeout, 5000);
    EXPECT_EQ(calls[1].replacesId, calls[0].answeredId);
    EXPECT_EQ(calls[1].summary, QString::fromUtf8("配置3"));
    EXPECT_EQ(calls[1].body, QString::fromUtf8("应用程序规则：game.exe"));
}

TEST_F(DesktopNotificationsTest, ShowsFasterThanTheAnswers_OnlyTheNewestFollowsAndReplaces)
{
    FakeNotificationService service(bus.Address());
    ASSERT_TRUE(service.ok);

    // Three presses of the DPI button before the service answered the first.
    Client().Show(QStringLiteral("DPI 800"), QStringLiteral("1"));
    Client().Show(QStringLiteral("DPI 1600"), QStringLiteral("2"));
    Client().Show(QStringLiteral("DPI 2400"), QStringLiteral("3"));
    ASSERT_TRUE(SpinUntil([&] { return service.Calls().size() == 2; }, ANSWER_MS));
    SpinUntil([] { return false; }, 300); // and nothing more

    const auto calls = service.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].summary, "DPI 800");
    EXPECT_EQ(calls[1].summary, "DPI 2400");
    EXPECT_EQ(calls[1].replacesId, calls[0].answeredId);
}

TEST_F(DesktopNotificationsTest, NoServiceOrASilentOne_ShowReturnsAtOnceAndNothingIsSaid)
{
    // No service on the bus: the bus answers with an error, which is not one of ours.
    EXPECT_LT(TimedShow(QStringLiteral("DPI 800"), QStringLiteral("1")), RETURNS_AT_ONCE_MS);
    SpinUntil([] { return false; }, 300);
    EXPECT_EQ(Client().LastId(), 0u);

    // A service that takes the calls and never answers: still no wait.
    FakeNotificationService silent(bus.Address(), false);
    ASSERT_TRUE(silent.ok);
    EXPECT_LT(TimedShow(QStringLiteral("DPI 1600"), QStringLiteral("2")), RETURNS_AT_ONCE_MS);
    EXPECT_LT(TimedShow(QStringLiteral("DPI 2400"), QStringLiteral("3")), RETURNS_AT_ONCE_MS);
    ASSERT_TRUE(SpinUntil([&] { return silent.Calls().size() == 1; }, ANSWER_MS));
    EXPECT_EQ(silent.Calls()[0].summary, "DPI 1600");

    // A bus that was never reached: nothing at all.
    DesktopNotifications unreachable{QDBusConnection(QString())};
    unreachable.Show(QStringLiteral("DPI 800"), QStringLiteral("1"));
    EXPECT_EQ(unreachable.LastId(), 0u);
}

} // namespace
