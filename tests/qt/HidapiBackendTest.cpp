// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "TestApplication.h"
#include "device/hid/DeviceBackend.h"
#include "device/hid/HidapiTransport.h"

namespace {

// The hidapi backend on whatever this machine has (often no HID device at all): it
// must enumerate without harm and answer every failure with a reason.
TEST(HidapiTransport, FailuresComeBackWithAReason)
{
    // The device list may be empty here, so the loop can only check what holds for each device
    // found: it has a path to open it by.
    HidapiTransport transport;
    for (const auto& info : transport.Enumerate())
        EXPECT_FALSE(info.path.empty());

    // No node has this name, so the open has to fail. The failure is the sentinel handle, and the
    // reason is fetched separately through LastOpenError().
    EXPECT_EQ(transport.OpenForRead("/dev/hidraw-that-does-not-exist"), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(transport.LastOpenError().empty());

    // The same eight bytes serve both calls below, the last six being zero. Handle 42 did not come
    // from an open in this test and INVALID_HANDLE_VALUE is the failed open's result, so both
    // calls must return ok as false with a reason instead of touching a device.
    uint8_t report[8] = {7, 0x20};
    const TransportResult send = transport.SendFeatureReport(42, report, sizeof report);
    EXPECT_FALSE(send.ok);
    EXPECT_FALSE(send.reason.empty());
    const TransportResult read = transport.ReadInputReport(INVALID_HANDLE_VALUE, report, sizeof report);
    EXPECT_FALSE(read.ok);
    EXPECT_FALSE(read.reason.empty());
}

TEST(HidapiTransport, DescriptorIsReadFromSysfsOnlyForHidrawNodes)
{
    // The node's name is carried over whole, so a number of two digits has to survive: hidraw12
    // must not become hidraw1.
    EXPECT_EQ(SysfsDescriptorPath("/dev/hidraw3"), "/sys/class/hidraw/hidraw3/device/report_descriptor");
    EXPECT_EQ(SysfsDescriptorPath("/dev/hidraw12"), "/sys/class/hidraw/hidraw12/device/report_descriptor");
    // Each entry breaks the required shape in one place: no number, text after the number, a
    // letter for the number, no /dev/ in front, /dev/ not at the start, nothing at all. The answer
    // is an empty path, so a name with ".." in it never becomes part of a sysfs path.
    for (const char* other : {"/dev/hidraw", "/dev/hidraw3/../../etc/passwd", "/dev/hidrawX", "hidraw3", "/tmp/dev/hidraw3", ""})
        EXPECT_EQ(SysfsDescriptorPath(other), "") << other;
}

TEST(DeviceBackend, SimulatedMouseComesWithItsOwnSettingsAndNotifier)
{
    EnsureApplication();
    // Passing a string selects the simulated mouse; std::nullopt, further down, selects the real
    // backend.
    const DeviceBackend simulated = CreateDeviceBackend(std::string());
    ASSERT_TRUE(simulated.transport);
    ASSERT_TRUE(simulated.mouseSettings);
    EXPECT_EQ(simulated.transport->Enumerate().size(), 3u);
    // Both start at 0, so the 10 and 3 expected below can only have been written by the gets.
    int speed = 0, lines = 0;
    EXPECT_TRUE(simulated.mouseSettings->GetPointerSpeed(speed));
    EXPECT_TRUE(simulated.mouseSettings->GetWheelScrollLines(lines));
    EXPECT_EQ(speed, 10);
    EXPECT_EQ(lines, 3);
    EXPECT_NE(simulated.notifier, nullptr);
    EXPECT_TRUE(simulated.error.isEmpty());

    const DeviceBackend real = CreateDeviceBackend(std::nullopt);
    EXPECT_TRUE(real.transport);
    EXPECT_FALSE(real.mouseSettings) << "the desktop's own settings";
    EXPECT_NE(real.notifier, nullptr);
}

} // namespace
