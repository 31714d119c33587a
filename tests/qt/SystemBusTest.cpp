// SPDX-License-Identifier: GPL-2.0-or-later
// The bounded probe as the system bus uses it: a bus that answers, none at all, and one that
// accepts and never answers, which must cost no more than the deadline.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "platform/session/SessionBus.h"
#include "platform/session/SystemBus.h"
#include "PrivateDbusSession.h"
#include "TempFolder.h"

using namespace std::chrono_literals;

TEST(SystemBus, AnsweringBus_Answers)
{
    PrivateDbusSession bus;
    ASSERT_FALSE(bus.Address().empty()) << bus.Error();
    EXPECT_TRUE(BusAddressAnswers(bus.Address(), SYSTEM_BUS_DEADLINE));
}

TEST(SystemBus, NoBus_DoesNotAnswer)
{
    TempFolder folder;
    for (const std::string& address : {std::string(), "unix:path=" + (folder / "none").string(),
                                      std::string("unix:path=")})
        EXPECT_FALSE(BusAddressAnswers(address, SYSTEM_BUS_DEADLINE)) << address;
}

TEST(SystemBus, BusThatAcceptsAndNeverAnswers_GivesUpAtTheDeadline)
{
    TempFolder folder;
    const std::string path = (folder / "hung").string();
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0); // the kernel accepts; nobody ever reads

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(BusAddressAnswers("unix:path=" + path, 200ms));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, 150ms);
    EXPECT_LT(took, 2s) << "bounded, whatever the load of the machine";
    ::close(listener);
}
