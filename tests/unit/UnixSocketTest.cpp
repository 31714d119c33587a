// SPDX-License-Identifier: GPL-2.0-or-later
// The Unix-socket rules every socket of the program shares: when a wait ends (a hang-up
// counts as ready), what a send or receive does at its deadline or at the peer's end,
// and connecting to a missing, busy or foreign-length address.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "os/UnixSocket.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;
using UnixSocket::Clock;

// Two connected non-blocking ends; either may be closed early.
struct Pair {
    // A value of -1 means there is nothing to close, which the destructor and ClosePeer test for.
    int ours = -1;
    int peer = -1;
    Pair()
    {
        int fds[2];
        // Both ends are non-blocking because FillOurs and DrainPeer loop until a call fails; on
        // blocking sockets they would hang there.
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds), 0);
        ours = fds[0];
        peer = fds[1];
    }
    ~Pair()
    {
        ClosePeer();
        if (ours >= 0)
            ::close(ours);
    }
    void ClosePeer()
    {
        if (peer >= 0)
            ::close(peer);
        // Lets a test close the peer early and the destructor call this again: a second close
        // could hit an unrelated descriptor that was given the same number.
        peer = -1;
    }
    void PeerWrites(std::string_view bytes) const { ASSERT_EQ(::send(peer, bytes.data(), bytes.size(), 0), ssize_t(bytes.size())); }
    // Fills our sending side until the socket takes nothing more; returns how much went.
    std::size_t FillOurs() const
    {
        // A small send buffer fills quickly. The kernel may adjust the requested size, so the
        // amount sent is counted and returned, not assumed to be 4096.
        const int small = 4096;
        ::setsockopt(ours, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
        const std::string chunk(1024, 'x');
        std::size_t sent = 0;
        for (ssize_t n; (n = ::send(ours, chunk.data(), chunk.size(), MSG_NOSIGNAL)) > 0;)
            sent += static_cast<std::size_t>(n);
        return sent;
    }
    // Takes what is there now and stops when the socket is empty or at its end, so a caller
    // expecting more has to wait and call again.
    std::size_t DrainPeer() const
    {
        char buffer[4096];
        std::size_t read = 0;
        for (ssize_t n; (n = ::recv(peer, buffer, sizeof buffer, 0)) > 0;)
            read += static_cast<std::size_t>(n);
        return read;
    }
};

TEST(UnixSocketTest, WaitFor_ReadyOnTheEventOrAHangUp_ElseOnlyAtTheDeadline)
{
    struct Case {
        const char* name;
        std::function<void(Pair&)> setUp;
        short events;
        bool ready;
    };
    const Case cases[] = {
        {"bytes to read", [](Pair& p) { p.PeerWrites("a"); }, POLLIN, true},
        {"nothing to read", [](Pair&) {}, POLLIN, false},
        {"peer closed, nothing to read: the read reports the end", [](Pair& p) { p.ClosePeer(); }, POLLIN, true},
        {"room to write", [](Pair&) {}, POLLOUT, true},
        {"buffer full", [](Pair& p) { p.FillOurs(); }, POLLOUT, false},
        {"buffer full, peer closed: the write reports it",
         [](Pair& p) {
             // The order matters: once the peer is closed a send fails, so the buffer could no
             // longer be filled.
             p.FillOurs();
             p.ClosePeer();
         },
         POLLOUT, true},
    };
    for (const Case& c : cases) {
        Pair pair;
        // Runs before the clock is read, so the time spent filling a buffer does not count towards
        // the wait.
        c.setUp(pair);
        const auto start = Clock::now();
        EXPECT_EQ(UnixSocket::WaitFor(pair.ours, c.events, start + 50ms), c.ready) << c.name;
        if (!c.ready) {
            // Only a wait that finds nothing must last the full 50 ms; the ready cases may return
            // at once.
            EXPECT_GE(Clock::now() - start, 50ms) << c.name << ": waited the whole time";
        }
        // A deadline already passed still looks once.
        EXPECT_EQ(UnixSocket::WaitFor(pair.ours, c.events, start - 1s), c.ready) << c.name << " (deadline passed)";
    }
}

TEST(UnixSocketTest, SendAll_WaitsForRoomUntilTheDeadline_APeerGoneFailsWithoutSignal)
{
    const std::string request = "show\n";
    {
        Pair pair;
        // The deadline has passed by the time it is checked, yet the send must succeed, because
        // there is room and no wait is needed.
        const auto sent = UnixSocket::SendAll(pair.ours, request, Clock::now());
        EXPECT_TRUE(sent.result) << sent.result.reason;
        EXPECT_EQ(sent.bytes, request.size());
    }
    {
        // A peer that never reads: the rest waits, then the call gives up, the socket still good.
        Pair pair;
        // With the buffer full and nobody reading, the request cannot go out and the call has to
        // run into its deadline.
        pair.FillOurs();
        const auto sent = UnixSocket::SendAll(pair.ours, request, Clock::now() + 30ms);
        EXPECT_FALSE(sent.result);
        EXPECT_TRUE(sent.timedOut);
        EXPECT_FALSE(sent.result.reason.empty());
    }
    {
        // A peer that reads late gets everything.
        Pair pair;
        // These bytes are queued ahead of the request, so the reader must take them too before the
        // request can arrive whole.
        const std::size_t filled = pair.FillOurs();
        std::thread reader([&] {
            std::this_thread::sleep_for(20ms);
            std::size_t read = 0;
            // DrainPeer returns 0 when nothing is there yet, so the poll waits for more, up to a
            // second a round, instead of spinning.
            while (read < filled + request.size()) {
                ::poll(std::array{pollfd{pair.peer, POLLIN, 0}}.data(), 1, 1000);
                read += pair.DrainPeer();
            }
        });
        const auto sent = UnixSocket::SendAll(pair.ours, request, Clock::now() + 5s);
        // Joined before the checks because the thread uses the pair and the byte count by
        // reference.
        reader.join();
        EXPECT_TRUE(sent.result) << sent.result.reason;
        EXPECT_EQ(sent.bytes, request.size());
    }
    {
        // No SIGPIPE: the test program would die here if one were raised.
        Pair pair;
        pair.ClosePeer();
        const auto sent = UnixSocket::SendAll(pair.ours, request, Clock::now() + 1s);
        EXPECT_FALSE(sent.result);
        // A vanished peer must be told apart from a slow one: the call fails without being
        // reported as a timeout, even though a second was allowed.
        EXPECT_FALSE(sent.timedOut);
        EXPECT_FALSE(sent.result.reason.empty());
    }
}

TEST(UnixSocketTest, Receive_TakesWhatArrivedUpToTheLimit_AnEndAfterBytesStillHandsThemOver)
{
    struct Case {
        const char* name;
        std::function<void(Pair&)> setUp;
        std::size_t limit;
        std::string expected;
        bool ok;
        bool timedOut;
    };
    // An end of stream makes the result fail even when bytes came first, so a caller must look at
    // the received text as well as at the result. A timeout is flagged separately from an end.
    const Case cases[] = {
        {"what arrived", [](Pair& p) { p.PeerWrites("ok 3\n"); }, 100, "ok 3\n", true, false},
        {"no more than the limit", [](Pair& p) { p.PeerWrites("0123456789"); }, 4, "0123", true, false},
        {"nothing in time", [](Pair&) {}, 100, "", false, true},
        {"bytes, then the end",
         [](Pair& p) {
             p.PeerWrites("shown\n");
             p.ClosePeer();
         },
         100, "shown\n", false, false},
        {"the end alone", [](Pair& p) { p.ClosePeer(); }, 100, "", false, false},
    };
    for (const Case& c : cases) {
        Pair pair;
        c.setUp(pair);
        // The text already in the string shows that Receive appends; the byte count below covers
        // only what was added.
        std::string received = "kept:";
        const auto transfer = UnixSocket::Receive(pair.ours, received, c.limit, Clock::now() + 30ms);
        EXPECT_EQ(received, "kept:" + c.expected) << c.name;
        EXPECT_EQ(transfer.bytes, c.expected.size()) << c.name;
        EXPECT_EQ(transfer.result.ok, c.ok) << c.name << ": " << transfer.result.reason;
        EXPECT_EQ(transfer.timedOut, c.timedOut) << c.name;
    }
}

TEST(UnixSocketTest, Receive_WaitsForLateBytesUntilTheDeadline)
{
    Pair pair;
    // The bytes arrive after the call has most likely begun to wait, and the 5 s deadline leaves
    // ample room on a slow machine.
    std::thread writer([&] {
        std::this_thread::sleep_for(20ms);
        pair.PeerWrites("late\n");
    });
    std::string received;
    const auto transfer = UnixSocket::Receive(pair.ours, received, 100, Clock::now() + 5s);
    writer.join();
    EXPECT_TRUE(transfer.result) << transfer.result.reason;
    EXPECT_EQ(received, "late\n");
}

TEST(UnixSocketTest, Connect_MissingServerFails_ABusyOneIsAskedAgainUntilItAccepts)
{
    TempFolder folder;
    const std::string path = (folder / "s").string();
    const auto address = UnixSocket::PathAddress(path);
    ASSERT_TRUE(address);

    // Nothing is bound to the path yet, so the connect must fail with a reason and hand back no
    // descriptor to close.
    const auto missing = UnixSocket::Connect(*address, Clock::now() + 100ms);
    EXPECT_FALSE(missing.result);
    EXPECT_EQ(missing.fd, -1);
    EXPECT_FALSE(missing.result.reason.empty());

    const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ASSERT_EQ(::bind(server, reinterpret_cast<const sockaddr*>(&address->native), address->length), 0);
    ASSERT_EQ(::listen(server, 0), 0);
    // Fill the backlog until a connect whose deadline has passed is turned away at once.
    std::vector<int> waiting;
    // Each successful connect is kept open and not accepted, so it holds its place in the queue.
    // The first refusal shows that the queue is full.
    for (;;) {
        const auto one = UnixSocket::Connect(*address, Clock::now());
        if (!one.result)
            break;
        waiting.push_back(one.fd);
        // Keeps the loop from running on if the system never turns a connect away.
        ASSERT_LT(waiting.size(), 64u) << "the backlog never filled";
    }

    // Accepts one connection more than are waiting, the extra one being the patient connect below.
    // The server is non-blocking, so an accept on an empty queue returns at once and the thread
    // still ends.
    std::thread acceptor([&] {
        // Leaves the queue full for a while, so the connect below should first be turned away and
        // have to try again.
        std::this_thread::sleep_for(30ms);
        for (std::size_t i = 0; i <= waiting.size(); ++i)
            if (const int fd = ::accept(server, nullptr, nullptr); fd >= 0)
                ::close(fd);
    });
    const auto patient = UnixSocket::Connect(*address, Clock::now() + 5s);
    // The thread reads the waiting list and the server descriptor, so it must end before either is
    // cleaned up.
    acceptor.join();
    EXPECT_TRUE(patient.result) << patient.result.reason;
    // The listening socket belongs to this same process, so the user at the other end must match.
    EXPECT_TRUE(UnixSocket::PeerIsThisUser(patient.fd));
    for (const int fd : waiting)
        ::close(fd);
    if (patient.fd >= 0)
        ::close(patient.fd);
    ::close(server);
}

TEST(UnixSocketTest, Addresses_EmptyOrTooLongAreRefused)
{
    EXPECT_FALSE(UnixSocket::PathAddress(""));
    EXPECT_FALSE(UnixSocket::AbstractAddress(""));
    // The longest path that still leaves room for its terminating NUL; one more letter must be
    // refused rather than cut, since a cut path would name another file.
    const std::string longest(sizeof(sockaddr_un::sun_path) - 1, 'a'); // and its terminator
    EXPECT_TRUE(UnixSocket::PathAddress(longest));
    EXPECT_FALSE(UnixSocket::PathAddress(longest + "a"));
    EXPECT_FALSE(UnixSocket::AbstractAddress(longest)) << "the leading NUL takes a byte";

    // An abstract name is reached without a file.
    const std::string name = "orbax-test-" + std::to_string(::getpid());
    const auto abstract = UnixSocket::AbstractAddress(name);
    ASSERT_TRUE(abstract);
    const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The length has to come with the address: an abstract name is not ended by a NUL, so the
    // zeros behind it would count as part of the name if the whole structure were passed.
    ASSERT_EQ(::bind(server, reinterpret_cast<const sockaddr*>(&abstract->native), abstract->length), 0);
    ASSERT_EQ(::listen(server, 4), 0);
    // No accept is needed here, because a connect to a listening socket completes once it is
    // queued.
    const auto client = UnixSocket::Connect(*abstract, Clock::now() + 1s);
    EXPECT_TRUE(client.result) << client.result.reason;
    if (client.fd >= 0)
        ::close(client.fd);
    ::close(server);
}

} // namespace
