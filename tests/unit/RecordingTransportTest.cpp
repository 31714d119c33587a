// SPDX-License-Identifier: GPL-2.0-or-later
// The recording fake is what the reader, player and discovery tests stand on: pin the
// parts they rely on (blocking reads, unplug, refused opens).
#include <gtest/gtest.h>

#include <future>

#include "RecordingTransport.h"

namespace {

// Drives the fake through opens, reads and sends. A pushed report wakes a read that is waiting on
// another thread; an unplug makes such a read fail, and later sends fail without being recorded.
// The reads run through std::async because the thread that pushes or unplugs cannot also be the
// one that waits.
TEST(RecordingTransport, Read_BlocksUntilAReportArrivesAndTruncatesToTheLength)
{
    RecordingTransport mouse;
    const DeviceHandle input = mouse.OpenForRead("fake:input");
    ASSERT_GT(input, 0);
    auto read = std::async(std::launch::async, [&] {
        uint8_t buffer[3] = {};
        const TransportResult r = mouse.ReadInputReport(input, buffer, sizeof buffer);
        return std::pair{r.ok, std::vector<uint8_t>(buffer, buffer + 3)};
    });
    // Still waiting after 50 ms means the read blocks and does not return empty-handed.
    EXPECT_EQ(read.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    // Five bytes meet a three-byte buffer: the first three arrive and the read still counts as
    // successful.
    mouse.PushInputReport({0x06, 245, 0x01, 0x00, 0x00});
    const auto [ok, bytes] = read.get();
    EXPECT_TRUE(ok);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x06, 245, 0x01}));
}

TEST(RecordingTransport, Unplug_EndsBlockedReadsAndLaterSends)
{
    RecordingTransport mouse;
    const DeviceHandle input = mouse.OpenForRead("fake:input");
    const DeviceHandle feature = mouse.OpenForWrite("fake:feature");
    auto read = std::async(std::launch::async, [&] {
        uint8_t buffer[8];
        return mouse.ReadInputReport(input, buffer, sizeof buffer).ok;
    });
    // The read may or may not have started by now; it must fail either way, or get() would wait
    // forever.
    mouse.Unplug();
    EXPECT_FALSE(read.get());
    const uint8_t report[8] = {0x07, 0x20};
    EXPECT_FALSE(mouse.SendFeatureReport(feature, report, sizeof report).ok);
    EXPECT_EQ(mouse.ReportCount(), 0u);
}

TEST(RecordingTransport, Open_FailsForRefusedOrUnknownPathsAndHandlesKeepTheirRole)
{
    RecordingTransport mouse;
    mouse.FailOpen("fake:feature");
    EXPECT_EQ(mouse.OpenForWrite("fake:feature"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(mouse.OpenForRead("no:such"), INVALID_HANDLE_VALUE);
    const DeviceHandle input = mouse.OpenForRead("fake:input");
    const uint8_t report[8] = {0x07, 0x20};
    EXPECT_FALSE(mouse.SendFeatureReport(input, report, sizeof report).ok); // read handle
    // The refused open is listed too, while the read opens are not.
    EXPECT_EQ(mouse.OpenedForWrite(), (std::vector<std::string>{"fake:feature"}));
}

} // namespace
