// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <cstring>
#include <memory>
#include <thread>

#include "device/DeviceHandles.h"
#include "device/Discovery.h"
#include "device/ReportLayout.h"
#include "device/sim/SimulatedMouse.h"
#include "seams/Seams.h"
#include "TestApplication.h"
#include "WindowSeamsFixture.h"

namespace {

using Bytes = std::vector<uint8_t>;
using namespace std::chrono_literals;

// Runs the event loop for a while, to give a line that should not come the chance to.
void Pump(std::chrono::milliseconds duration)
{
    // There is no condition to end this early, so it takes the full time on each call; the 5 below
    // limits one round of events to about 5 ms.
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The console's end of the control socket.
class Console {
public:
    explicit Console(const QString& path)
    {
        // Connecting can succeed before the mouse has accepted the client, so connected alone does
        // not mean that the mouse already streams to this console.
        socket.connectToServer(path);
        connected = socket.waitForConnected(2000);
    }
    void Send(const char* line) { socket.write(QByteArray(line) + '\n'); socket.flush(); }
    // Waits for n more lines.
    std::vector<std::string> Lines(std::size_t n)
    {
        // The count is compared with everything received since the console was made: Lines(3)
        // after Lines(2) waits for one further line, and Lines(0) just collects what is ready.
        // When the wait times out the result is shorter than n, so callers check its size.
        SpinUntil([&] {
            while (socket.canReadLine())
                received.push_back(socket.readLine().chopped(1).toStdString());
            return received.size() >= n;
        });
        return received;
    }
    QLocalSocket socket;
    bool connected = false;
    std::vector<std::string> received;
};

// stoll stops at the space after the time, so the report bytes that follow are not read.
int64_t TimeOf(const std::string& featureLine) { return std::stoll(featureLine.substr(std::strlen("feature "))); }

// The simulated mouse is the transport under test; the fixture's fakes stand aside
// until a test installs it.
class SimulatedMouseTest : public WindowSeamsFixture {
protected:
    void SetUp() override
    {
        WindowSeamsFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        socketPath = dir.filePath("mouse.sock");
        QString error;
        ASSERT_TRUE(simulated.Listen(socketPath, &error)) << error.toStdString();
        // These handles bypass device discovery, so most tests can send and read without opening
        // the device through the program's own code.
        readHandle = simulated.OpenForRead("sim:input");
        writeHandle = simulated.OpenForWrite("sim:feature");
    }
    FakeDevice Device() const override
    {
        FakeDevice device;
        device.featureReportLength = 0; // discovery opens the simulated mouse
        return device;
    }
    void TearDown() override
    {
        simulated.Unplug(); // wakes any reader still blocked
        // Tests that wait for the reader themselves have joined it already. Destroying a thread
        // that is still joinable would end the whole process.
        if (reader.joinable())
            reader.join();
        WindowSeamsFixture::TearDown();
    }
    void SendCommand(uint8_t command, uint8_t value)
    {
        const Bytes report = {7, command, value, 0, 0, 0, 0, 0};
        ASSERT_TRUE(simulated.SendFeatureReport(writeHandle, report.data(), report.size()).ok);
    }
    // Reads input reports on a thread of its own, as the utility's reader does.
    void StartReader(int reports)
    {
        // The number counts attempts, not successes: a failed read uses up one turn too, so the
        // thread still ends after an unplug.
        reader = std::thread([this, reports] {
            for (int i = 0; i < reports; ++i) {
                Bytes buffer(MOUSE_REPORT_LENGTH);
                const TransportResult result = simulated.ReadInputReport(readHandle, buffer.data(), buffer.size());
                // Taken only after the read has returned. Holding it through a blocking read would
                // stall ReadCount on the test's thread, which also has to run the events that
                // deliver the input.
                std::lock_guard lock(readMutex);
                // A failure is stored as an empty entry, which keeps reads and readErrors at the
                // same index for the same attempt.
                reads.push_back(result.ok ? buffer : Bytes{});
                readErrors.push_back(result.reason);
            }
        });
    }
    std::size_t ReadCount()
    {
        std::lock_guard lock(readMutex);
        return reads.size();
    }

    QTemporaryDir dir;
    QString socketPath;
    SimulatedMouse simulated;
    DeviceHandle readHandle = 0, writeHandle = 0;
    std::thread reader;
    std::mutex readMutex;
    std::vector<Bytes> reads;
    std::vector<std::string> readErrors;
};

TEST_F(SimulatedMouseTest, FeatureReportsAndSettings_AppearOnTheSocketInOrderWithIncreasingTimes)
{
    SimulatedMouseSettings settings(simulated);
    Console console(socketPath);
    ASSERT_TRUE(console.connected);

    std::thread player([this] {
        for (uint8_t i = 0; i < 10; ++i)
            SendCommand(0x15, i);
    });
    // Joining before the next command fixes the order: the ten reports from the thread come first,
    // then 0x20, then the two settings, 13 lines in all.
    player.join();
    SendCommand(0x20, 0);
    ASSERT_TRUE(settings.SetPointerSpeed(7));
    ASSERT_TRUE(settings.SetWheelScrollLines(5));

    const auto lines = console.Lines(13);
    ASSERT_EQ(lines.size(), 13u);
    // Cutting at " 07 " drops the time, which differs from run to run. For i = 3 the rest is " 07
    // 15 03 00 00 00 00 00"; the decimal digit equals the hex one because i stays below 10.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(lines[i].substr(lines[i].find(" 07 ")), " 07 15 0" + std::to_string(i) + " 00 00 00 00 00");
    EXPECT_NE(lines[10].find(" 07 20 00 00 00 00 00 00"), std::string::npos);
    // Covers the 11 feature lines only, as setting lines carry no time. Equal times are accepted,
    // since two reports can fall on the same clock tick.
    for (int i = 1; i < 11; ++i)
        EXPECT_LE(TimeOf(lines[i - 1]), TimeOf(lines[i])) << lines[i];
    EXPECT_EQ(lines[11], "pointer-speed 7");
    EXPECT_EQ(lines[12], "wheel-lines 5");
    int speed = 0;
    EXPECT_TRUE(settings.GetPointerSpeed(speed));
    EXPECT_EQ(speed, 7);
}

TEST_F(SimulatedMouseTest, NewConnection_GetsEverythingSoFarThenLiveLinesOnce)
{
    SimulatedMouseSettings settings(simulated);
    SendCommand(0x10, 1);
    settings.SetWheelScrollLines(3);
    Console first(socketPath);
    // Both lines were produced before this console connected, so they can only come from the
    // replay; the report sent next arrives live.
    ASSERT_EQ(first.Lines(2).size(), 2u);

    SendCommand(0x10, 2);
    ASSERT_EQ(first.Lines(3).size(), 3u);
    Console second(socketPath);
    const auto replayed = second.Lines(3);

    // Compares whole lines, times included, so a replay has to repeat the original times and not
    // make new ones.
    EXPECT_EQ(replayed, first.received);
    EXPECT_EQ(replayed[1], "wheel-lines 3");
    EXPECT_EQ(replayed[2].substr(replayed[2].find(" 07 ")), " 07 10 02 00 00 00 00 00");
    // Gives a duplicate of the live line time to arrive; the total must still be three afterwards.
    Pump(200ms);
    first.Lines(0);
    EXPECT_EQ(first.received.size(), 3u);
}

TEST_F(SimulatedMouseTest, Clients_AreCappedARefusedOneGetsOneErrorLineAndAFreedPlaceIsTaken)
{
    // Puts one line in the history, so each client below has a replay to wait for and is known to
    // be accepted before the next one connects.
    SendCommand(0x10, 1);
    std::vector<std::unique_ptr<Console>> accepted;
    for (std::size_t i = 0; i < SimulatedMouse::MAX_CLIENTS; ++i) {
        accepted.push_back(std::make_unique<Console>(socketPath));
        ASSERT_EQ(accepted.back()->Lines(1).size(), 1u) << "client " << i << " gets the replay";
    }

    Console refused(socketPath);
    // The refusal comes after the connection is made, so connecting succeeds even for the client
    // that is over the limit.
    ASSERT_TRUE(refused.connected);
    ASSERT_EQ(refused.Lines(1).size(), 1u);
    EXPECT_EQ(refused.received[0], "error too many clients (at most 16)");
    EXPECT_TRUE(SpinUntil([&] { return refused.socket.state() == QLocalSocket::UnconnectedState; }));
    refused.Lines(0);
    EXPECT_EQ(refused.received.size(), 1u) << "nothing after the error line";

    SendCommand(0x10, 2);
    EXPECT_EQ(accepted.front()->Lines(2).size(), 2u) << "the others still stream";

    accepted.back()->socket.disconnectFromServer();
    accepted.pop_back();
    // The mouse has to notice the disconnect before the next console arrives, or it would still
    // count the place as taken.
    Pump(100ms);
    Console later(socketPath);
    const auto replayed = later.Lines(2);
    ASSERT_EQ(replayed.size(), 2u);
    // A search from position 0 that returns 0 means "starts with"; a refused client would have got
    // an error line here.
    EXPECT_EQ(replayed[0].rfind("feature ", 0), 0u) << replayed[0];
}

TEST_F(SimulatedMouseTest, PressAndRelease_ReachABlockingReader)
{
    StartReader(3);
    Console console(socketPath);
    console.Send("press 245");
    console.Send("release 245");
    // Unlike press and release, which take a decimal code, input takes the report's bytes in hex:
    // F1 arrives as 241.
    console.Send("input 06 F1 02 00 00 00 00 09");

    ASSERT_TRUE(SpinUntil([this] { return ReadCount() == 3; }));
    // Once the thread has ended, reads can be examined without the lock.
    reader.join();
    // A press puts 1 in the third byte and a release puts 0x80, with the code 245 before it in
    // both.
    EXPECT_EQ(reads[0], (Bytes{6, 245, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(reads[1], (Bytes{6, 245, 0x80, 0, 0, 0, 0, 0}));
    EXPECT_EQ(reads[2], (Bytes{6, 241, 2, 0, 0, 0, 0, 9}));
}

TEST_F(SimulatedMouseTest, MalformedLine_GetsAnErrorAndChangesNothing)
{
    // Allows a single read, so a report wrongly made from one of the bad lines would use it up and
    // show in place of 246.
    StartReader(1);
    Console console(socketPath);
    Console bystander(socketPath);
    console.Send("press 999");
    // Nine bytes, one more than a report holds.
    console.Send("input 06 F5 01 00 00 00 00 00 00");
    console.Send("jump");

    const auto lines = console.Lines(3);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "error bad code '999' (decimal 0..255)");
    EXPECT_EQ(lines[1], "error report longer than 8 bytes");
    EXPECT_EQ(lines[2], "error unknown command 'jump'");
    EXPECT_EQ(ReadCount(), 0u);
    EXPECT_TRUE(simulated.OpenForRead("sim:input") != INVALID_HANDLE_VALUE) << "still plugged in";

    console.Send("press 246");
    ASSERT_TRUE(SpinUntil([this] { return ReadCount() == 1; }));
    EXPECT_EQ(reads[0][1], 246) << "the first report the reader sees is the valid one";
    Pump(100ms);
    EXPECT_TRUE(bystander.Lines(0).empty()) << "errors go only to the sender";
}

TEST_F(SimulatedMouseTest, Unplug_FailsReadsAndEndsTheProgramThroughTheRemovalNotification)
{
    // From here the program's own discovery and device code talk to the simulated mouse, not to
    // the fixture's fake transport.
    TheSeams().transport = &simulated;
    ASSERT_TRUE(OpenMouseDevice());
    EXPECT_EQ(g_strDevicePath, "sim:feature");
    EXPECT_EQ(g_InputCaps.InputReportByteLength, 8);
    EXPECT_EQ(g_FeatureCaps.FeatureReportByteLength, 8);
    std::vector<std::string> removed;
    // Stands in for the window: records each removed path, then passes the notification on to the
    // program's handler.
    QObject::connect(&simulated, &SimulatedMouse::deviceChanged, [&](bool arrival, const QString& path) {
        if (!arrival)
            removed.push_back(path.toStdString());
        OnDeviceChange(arrival, path.toStdString());
    });
    // The reader has to block on the handle the program opened, not on the one from SetUp.
    readHandle = g_hInputDevice.load();
    StartReader(1);

    Console console(socketPath);
    console.Send("unplug");

    ASSERT_TRUE(SpinUntil([&] { return removed.size() == 3; }));
    EXPECT_EQ(removed, (std::vector<std::string>{"sim:mouse", "sim:input", "sim:feature"}));
    // Three paths are removed, but the program may ask to exit only once.
    EXPECT_EQ(host.exits.load(), 1);
    EXPECT_FALSE(g_bConnected);
    reader.join();
    EXPECT_EQ(readErrors[0], "device unplugged");
    uint8_t buffer[8];
    // A handle from before the unplug fails at once, where a plugged-in mouse would keep the read
    // waiting for input.
    EXPECT_FALSE(simulated.ReadInputReport(readHandle, buffer, sizeof buffer).ok);
    const uint8_t report[8] = {7, 0x20};
    EXPECT_FALSE(simulated.SendFeatureReport(g_hFeatureDevice.load(), report, sizeof report).ok);
    EXPECT_TRUE(simulated.Enumerate().empty());
}

TEST_F(SimulatedMouseTest, Socket_IsForTheCurrentUserOnly)
{
    struct stat status {};
    // lstat does not follow links, so the type and mode are those of the path itself.
    ASSERT_EQ(::lstat(QFile::encodeName(socketPath).constData(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(SimulatedMouseTest, Listen_ReplacesAStaleSocketButLeavesALiveOneAndOtherFiles)
{
    // A socket file nobody listens on, as a crashed run leaves it.
    const QString stale = dir.filePath("stale.sock");
    // bind creates the socket file and closing the descriptor does not delete it, so the path
    // stays behind with no listener.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The zeroed structure and the size less one keep the path terminated even if it had to be
    // cut.
    std::strncpy(address.sun_path, QFile::encodeName(stale).constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    const QString regular = dir.filePath("notes.txt");
    QFile file(regular);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();

    QString error;
    SimulatedMouse second;
    EXPECT_TRUE(second.Listen(stale, &error)) << error.toStdString();
    SimulatedMouse third;
    // This path belongs to the fixture's mouse, which is still listening.
    EXPECT_FALSE(third.Listen(socketPath, &error));
    EXPECT_EQ(error, "another simulated mouse is listening on " + socketPath);
    SimulatedMouse fourth;
    EXPECT_FALSE(fourth.Listen(regular, &error));
    // "keep me" is 7 bytes, so the refused call has neither replaced nor emptied the file.
    EXPECT_EQ(QFile(regular).size(), 7);

    Console console(socketPath);
    EXPECT_TRUE(console.connected) << "the first mouse still owns its socket";
}

TEST_F(SimulatedMouseTest, Listen_TakesARelativePathFromTheCurrentFolder)
{
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    SimulatedMouse second;
    const bool listening = second.Listen("relative.sock");
    // The current folder is shared by the whole process, so it is restored before any check; the
    // file is then looked up by its full path.
    QDir::setCurrent(before);

    EXPECT_TRUE(listening);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("relative.sock")));
}

} // namespace

// A macro that plays for an hour announces megabytes: a new console gets the latest
// lines kept, not all of them, and a connected one misses nothing that is kept.
TEST_F(SimulatedMouseTest, History_KeepsABoundedTailForNewConsoles)
{
    SimulatedMouseSettings settings(simulated);
    Console early(socketPath);
    ASSERT_TRUE(early.connected);
    settings.SetWheelScrollLines(3); // once this arrives, the mouse knows the console
    ASSERT_EQ(early.Lines(1).size(), 1u);
    const std::size_t total = SimulatedMouse::HISTORY_LINES + 25;
    // In bursts, with the event loop running between them as in the program.
    for (std::size_t i = 1; i < total; ++i) {
        // Speeds run from 1 to 20 and start again: i = 19 gives 20 and i = 20 gives 1.
        // Neighbouring lines therefore differ, and a tail that is off by one line is noticed.
        settings.SetPointerSpeed(static_cast<int>(i % 20) + 1);
        if (i % 100 == 0)
            QCoreApplication::processEvents();
    }
    // Thousands of lines can outlast one wait inside Lines, so the outer one retries for up to 20
    // seconds.
    SpinUntil([&] { return early.Lines(total).size() >= total; }, 20000);
    ASSERT_EQ(early.received.size(), total);

    Console late(socketPath);
    const auto replayed = late.Lines(SimulatedMouse::HISTORY_LINES);
    Pump(200ms);
    late.Lines(0);
    ASSERT_EQ(late.received.size(), SimulatedMouse::HISTORY_LINES);
    // With 25 lines more than the history holds, indexes 0 to 24 are dropped and the oldest line
    // kept is number 25.
    EXPECT_EQ(late.received.front(), early.received[25]);
    EXPECT_EQ(late.received.back(), early.received.back());
}
