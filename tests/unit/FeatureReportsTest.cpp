// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "device/DeviceHandles.h"
#include "device/FeatureReports.h"
#include "seams/Seams.h"
#include "SeamsFixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The commands build their reports in one shared buffer, g_FeatureReport, whose bytes stay from
// one command to the next. That carry-over is what these tests pin down.
class FeatureReportsTest : public SeamsFixture {
protected:
    // A macro left its keys in bytes 2..7; every later command writes over only its own.
    void LeaveKeysInBuffer()
    {
        // The low digit of each value is its position in the report, so a stray 0xA5 in a result
        // is known to come from byte 5.
        const uint8_t keys[6] = {0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7};
        SendKeyState(keys);
        // Drops the report made by the preparation, so that a test counts only the command it
        // sends afterwards.
        mouse.ClearReports();
    }
};

// The command is stored as a callable because it may run only after the buffer has been filled
// with the known keys.
struct CommandCase {
    const char* name;
    std::function<TransportResult()> send;
    Bytes expected; // all 8 bytes, starting from 07 15 A2 A3 A4 A5 A6 A7
};

TEST_F(FeatureReportsTest, EachCommand_WritesOnlyItsOwnBytes)
{
    const uint8_t keys[6] = {0x04, 0xE1, 0x05, 0, 0, 0};
    // Fire time is sent divided by 8, high byte first: 50 gives 6, 7 gives 0, and 2048 gives 256,
    // sent as 01 00. It also clears bytes 4 to 7, unlike the commands that leave those bytes
    // alone. In the stray DPI case each value is cut to its field, so level 7 becomes 3, code 0x1F
    // becomes 0xF and mask 0xFF becomes 0x0F.
    const CommandCase cases[] = {
        {"dpi stage", [] { return SendDpiStage(2, 1, 11, 0x0F); }, {0x07, 0x09, 0x41, 0xBA, 0x0F, 0xA5, 0xA6, 0xA7}},
        {"dpi stage, stray values masked to their fields", [] { return SendDpiStage(7, 9, 0x1F, 0xFF); },
         {0x07, 0x09, 0x41, 0xFB, 0x0F, 0xA5, 0xA6, 0xA7}},
        {"button function", [] { return SendButtonFunction(5, 0); }, {0x07, 0x10, 0x05, 0x00, 0xA4, 0xA5, 0xA6, 0xA7}},
        {"wheel status", [] { return SendWheelStatus(1); }, {0x07, 0x11, 0x01, 0x00, 0xA4, 0xA5, 0xA6, 0xA7}},
        {"fire time default 50", [] { return SendFireTime(50); }, {0x07, 0x12, 0x00, 0x06, 0, 0, 0, 0}},
        {"fire time 7 truncates to 0", [] { return SendFireTime(7); }, {0x07, 0x12, 0x00, 0x00, 0, 0, 0, 0}},
        {"fire time 2048 is big-endian", [] { return SendFireTime(2048); }, {0x07, 0x12, 0x01, 0x00, 0, 0, 0, 0}},
        {"fire time negative sends 0", [] { return SendFireTime(-80); }, {0x07, 0x12, 0x00, 0x00, 0, 0, 0, 0}},
        {"fire time too large saturates", [] { return SendFireTime(1 << 30); }, {0x07, 0x12, 0xFF, 0xFF, 0, 0, 0, 0}},
        {"led status 0", [] { return SendLedStatus(0); }, {0x07, 0x13, 0x7F, 0x10, 0xA4, 0xA5, 0xA6, 0xA7}},
        {"led status 1", [] { return SendLedStatus(1); }, {0x07, 0x13, 0x7F, 0x13, 0xA4, 0xA5, 0xA6, 0xA7}},
        {"led status 2", [] { return SendLedStatus(2); }, {0x07, 0x13, 0x7F, 0x16, 0xA4, 0xA5, 0xA6, 0xA7}},
        {"led status 3", [] { return SendLedStatus(3); }, {0x07, 0x13, 0x7F, 0x17, 0xA4, 0xA5, 0xA6, 0xA7}},
        {"led status out of range", [] { return SendLedStatus(200); }, {0x07, 0x13, 0x7F, 0x10, 0xA4, 0xA5, 0xA6, 0xA7}},
        {"key state", [&] { return SendKeyState(keys); }, {0x07, 0x15, 0x04, 0xE1, 0x05, 0x00, 0x00, 0x00}},
        {"mouse button state leaves byte 2", [] { return SendMouseButtonState(0xFE); },
         {0x07, 0x16, 0xA2, 0xFE, 0xA4, 0xA5, 0xA6, 0xA7}},
        {"consumer key", [] { return SendConsumerKey(0x0223); }, {0x07, 0x17, 0x02, 0x23, 0xA4, 0xA5, 0xA6, 0xA7}},
        {"driver exit", [] { return SendDriverExit(); }, {0x07, 0x20, 0x00, 0x00, 0xA4, 0xA5, 0xA6, 0xA7}},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Refilled for each case; otherwise a case would start from the bytes its predecessor left
        // and the expected values would depend on the order of the table.
        LeaveKeysInBuffer();
        EXPECT_TRUE(c.send().ok);
        ASSERT_EQ(mouse.ReportCount(), 1u);
        EXPECT_EQ(mouse.ReportBytes()[0], c.expected);
        // The buffer is checked as well as the sent bytes, because the next command starts from
        // what is left in it.
        EXPECT_EQ(Bytes(g_FeatureReport, g_FeatureReport + 8), c.expected);
    }
}

TEST_F(FeatureReportsTest, DpiStages_PackCodeLevelAndMask)
{
    // Steps 3, 6, 8, 10 are device codes 4, 7, 11, 14; all four levels in the cycle.
    const uint8_t codes[4] = {4, 7, 11, 14};
    for (int level = 0; level < 4; ++level)
        SendDpiStage(level, 0, codes[level], 0x0F);
    const auto sent = mouse.ReportBytes();
    ASSERT_EQ(sent.size(), 4u);
    // Byte 3 holds the code in its high four bits, then 8 plus the level. Level 2 with code 11
    // gives 0xB0 + 8 + 2 = 0xBA.
    const uint8_t byte3[4] = {0x48, 0x79, 0xBA, 0xEB};
    for (int level = 0; level < 4; ++level) {
        // The low bit of byte 2 comes from the second argument, which is 0 here; with 1 the byte
        // is 0x41.
        EXPECT_EQ(sent[level][2], 0x40);
        EXPECT_EQ(sent[level][3], byte3[level]);
        EXPECT_EQ(sent[level][4], 0x0F);
    }
}

// The length comes from the device's caps and may exceed the 8 bytes the commands fill. A claimed
// 1000 must be cut to the buffer's capacity, or the send would read past its end.
TEST_F(FeatureReportsTest, Send_UsesTheDeviceLengthClampedToTheBuffer)
{
    const struct {
        uint16_t capsLength;
        std::size_t sentLength;
    } cases[] = {{8, 8}, {5, 5}, {33, 33}, {FEATURE_REPORT_CAPACITY, FEATURE_REPORT_CAPACITY},
                 {1000, FEATURE_REPORT_CAPACITY}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.capsLength);
        mouse.ClearReports();
        // Changed between sends without reconnecting: the length is looked up at each send.
        g_FeatureCaps.FeatureReportByteLength = c.capsLength;
        EXPECT_TRUE(SendDriverExit().ok);
        ASSERT_EQ(mouse.ReportCount(), 1u);
        EXPECT_EQ(mouse.ReportBytes()[0].size(), c.sentLength);
    }
}

// Each missing precondition has to produce a failed result with a reason and no report at all.
TEST_F(FeatureReportsTest, Send_WithoutUsableDeviceSendsNothingAndSaysWhy)
{
    const struct {
        const char* name;
        std::function<void()> breakIt;
    } cases[] = {
        {"never opened", [] { g_hFeatureDevice = HANDLE_NOT_OPENED; }},
        {"open failed", [] { g_hFeatureDevice = INVALID_HANDLE_VALUE; }},
        {"zero report length", [] { g_FeatureCaps.FeatureReportByteLength = 0; }},
        {"no transport", [] { TheSeams().transport = nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the damage of the previous case before the next one, so that each failure has
        // exactly one cause.
        mouse.ConnectFeatureCollection(8);
        TheSeams().transport = &mouse;
        c.breakIt();
        const TransportResult result = SendWheelStatus(1);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.reason.empty());
        EXPECT_EQ(mouse.ReportCount(), 0u);
    }
}

// The transport's own reason must reach the caller word for word.
TEST_F(FeatureReportsTest, Send_ReportsTheTransportsFailure)
{
    mouse.FailSends(true);
    const TransportResult result = SendDriverExit();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "send failure requested by the test");
}

// The window thread (consumer keys) and the player (key states) share the buffer. With
// the lock, every report a thread sends carries its own command and its own bytes; the
// transport waits a little before taking the bytes, as a USB transfer does.
TEST_F(FeatureReportsTest, TwoSenders_NeverMixBytesWithinOneReport)
{
    constexpr int rounds = 1000;
    // The delay widens the time in which the other thread could overwrite the buffer, so a missing
    // lock would show up.
    mouse.SetSendLatency(std::chrono::microseconds(20));
    // Each id is written by its own thread and read here only after both joins, so it needs no
    // lock.
    std::thread::id playerId, windowId;
    std::thread player([&] {
        playerId = std::this_thread::get_id();
        for (int i = 0; i < rounds; ++i) {
            // All six keys are equal within a round, and k runs from 1 to 200. A report holding
            // two different key values must therefore have been mixed.
            const auto k = static_cast<uint8_t>(1 + i % 200);
            const uint8_t keys[6] = {k, k, k, k, k, k};
            SendKeyState(keys);
        }
    });
    std::thread window([&] {
        windowId = std::this_thread::get_id();
        for (int i = 0; i < rounds; ++i) {
            // Both halves of the usage carry the same byte, 0x80 to 0xE3, so bytes 2 and 3 must
            // match in each report from this thread.
            const auto b = static_cast<uint8_t>(0x80 + i % 100);
            SendConsumerKey(static_cast<uint16_t>(b << 8 | b));
        }
    });
    player.join();
    window.join();

    const auto sent = mouse.Reports();
    // 1000 reports from each thread: none may be lost when the two collide.
    ASSERT_EQ(sent.size(), 2u * rounds);
    for (const auto& report : sent) {
        const Bytes& r = report.bytes;
        ASSERT_EQ(r[0], 0x07);
        if (report.sender == playerId) {
            ASSERT_EQ(r[1], CMD_KEY_STATE);
            for (int i = 3; i < 8; ++i)
                ASSERT_EQ(r[i], r[2]);
        } else {
            ASSERT_EQ(report.sender, windowId);
            ASSERT_EQ(r[1], CMD_CONSUMER_KEY);
            ASSERT_EQ(r[3], r[2]);
            for (int i = 5; i < 8; ++i) // the carried key bytes of one key state
                ASSERT_EQ(r[i], r[4]);
        }
    }
}

} // namespace
