// SPDX-License-Identifier: GPL-2.0-or-later
// The X11 pointer-speed backend against a real X server: a private Xvfb started by the
// test on a display number the server picks itself.
#include <gtest/gtest.h>

#include "config/AppPaths.h"
#include "config/ConfigRules.h"
#include "device/ApplyConfiguration.h"
#include "device/DeviceHandles.h"
#include "platform/pointer/X11MouseSettings.h"
#include "seams/Seams.h"
#include "TempFolder.h"
#include "WindowSeamsFixture.h"
#include "XvfbServer.h"

#include <X11/Xlib.h>

#include <array>

namespace {

// The pointer speed as another client of the server sees it.
int ServerPointerSpeed(const std::string& display)
{
    ::Display* d = XOpenDisplay(display.c_str());
    // Outside the 1 to 20 scale, so a connection that failed cannot be mistaken for an expected
    // speed.
    if (d == nullptr)
        return -1;
    int numerator = 0, denominator = 0, threshold = 0;
    // Xlib fills all three values; the threshold has no part in the speed.
    XGetPointerControl(d, &numerator, &denominator, &threshold);
    XCloseDisplay(d);
    return PointerSpeedForCoreAcceleration(numerator, denominator);
}

// Gives ApplyConfiguration what it works on: an application folder of its own, the default
// settings and a current configuration.
class X11ApplyTest : public WindowSeamsFixture {
protected:
    void SetUp() override
    {
        WindowSeamsFixture::SetUp(); // first: it forgets the folder too
        SetAppFolder(folder.Path());
        SetBuiltInDefaults();
        CurConfig = 1;
    }
    TempFolder folder;
};

TEST_F(X11ApplyTest, ApplyConfiguration_PointerSpeedIsWhatTheServerReports)
{
    XvfbServer server;
    if (server.Display().empty())
        GTEST_SKIP() << "no X server for this test: " << server.Error();
    X11MouseSettings x11(server.Display());
    ASSERT_TRUE(x11.HasDisplay());
    // 2/1 on a scale where 10 stands for 1/1. None of the speeds below is 20, so each match proves
    // that something was written.
    ASSERT_EQ(ServerPointerSpeed(server.Display()), 20); // Xvfb starts at 2/1

    // The seam keeps the address of a local object, so ApplyConfiguration may use it only while
    // this test body runs.
    TheSeams().mouseSettings = &x11;
    // The pointer speed is twice DPI_SPEED: 2 gives 4, 9 gives 18, 5 gives the neutral 10.
    for (const auto& [dpiSpeed, pointerSpeed] : {std::pair{2, 4}, std::pair{9, 18}, std::pair{5, 10}}) {
        SCOPED_TRACE(dpiSpeed);
        g_Config.DPI_SPEED = static_cast<uint8_t>(dpiSpeed);
        ApplyConfiguration();
        // Asked over a separate connection first, then through the backend, so a backend that only
        // remembered its own value would fail.
        EXPECT_EQ(ServerPointerSpeed(server.Display()), pointerSpeed);
        int speed = 0;
        EXPECT_TRUE(x11.GetPointerSpeed(speed));
        EXPECT_EQ(speed, pointerSpeed);
    }
    int lines = 0;
    EXPECT_FALSE(x11.GetWheelScrollLines(lines)); // X has no system-wide setting
}

TEST(X11MouseSettings, SavedCoreAccelerationComesBackExactly_UnknownTextChangesNothing)
{
    XvfbServer server;
    if (server.Display().empty())
        GTEST_SKIP() << "no X server for this test: " << server.Error();
    X11MouseSettings x11(server.Display());
    ::Display* other = XOpenDisplay(server.Display().c_str());
    ASSERT_NE(other, nullptr);
    const auto control = [&] {
        int numerator = 0, denominator = 0, threshold = 0;
        XGetPointerControl(other, &numerator, &denominator, &threshold);
        return std::array<int, 3>{numerator, denominator, threshold};
    };
    XChangePointerControl(other, True, True, 7, 2, 4); // xset m 7/2 4
    // Xlib buffers requests. XSync sends this one and waits until the server has handled it;
    // otherwise x11, on its own connection, could still read the old values.
    XSync(other, False);

    const std::string saved = x11.SavePointerSpeed();
    EXPECT_EQ(saved, "core 7 2 4") << "on the 1..20 scale it would read 35, clamped to 20";
    ASSERT_TRUE(x11.SetPointerSpeed(6));
    // Speed 6 is written as 6/10, and the user's threshold of 4 is left alone.
    EXPECT_EQ(control(), (std::array<int, 3>{6, 10, 4}));
    ASSERT_TRUE(x11.RestorePointerSpeed(saved));
    EXPECT_EQ(control(), (std::array<int, 3>{7, 2, 4}));

    // Among these are a zero denominator, one number too few and one too many: a text must fit
    // completely before anything is sent to the server.
    for (const char* text : {"core 7 0 4", "core 7 2", "core 7 2 4 9", "libinput 0.5", "libinput 2", "fast", ""})
        EXPECT_FALSE(x11.RestorePointerSpeed(text)) << text;
    EXPECT_EQ(control(), (std::array<int, 3>{7, 2, 4}));
    XCloseDisplay(other);
}

TEST(X11MouseSettings, WithoutDisplay_GetsFailSoNothingIsSet)
{
    X11MouseSettings x11(":65000");
    int value = 0;
    EXPECT_FALSE(x11.HasDisplay());
    EXPECT_FALSE(x11.GetPointerSpeed(value));
    EXPECT_FALSE(x11.SetPointerSpeed(10));
    EXPECT_FALSE(x11.GetWheelScrollLines(value));
}

TEST(X11MouseSettings, SpeedMappings_AreLinearWithTenNeutralAndRoundTrip)
{
    // The mapping is (speed - 10) / 10, with the speed first limited to 1..20. So 1 gives -0.9,
    // and -5 gives the same.
    EXPECT_FLOAT_EQ(AccelSpeedForPointerSpeed(10), 0.0f);
    EXPECT_FLOAT_EQ(AccelSpeedForPointerSpeed(20), 1.0f);
    EXPECT_FLOAT_EQ(AccelSpeedForPointerSpeed(1), -0.9f);
    EXPECT_FLOAT_EQ(AccelSpeedForPointerSpeed(-5), -0.9f);
    EXPECT_FLOAT_EQ(AccelSpeedForPointerSpeed(99), 1.0f);
    for (int speed = 1; speed <= 20; ++speed) {
        // Tenths such as 0.7 have no exact float, so the way back must still land on the same
        // whole number for each speed.
        EXPECT_EQ(PointerSpeedForAccelSpeed(AccelSpeedForPointerSpeed(speed)), speed);
        EXPECT_EQ(PointerSpeedForCoreAcceleration(speed, CORE_ACCEL_DENOMINATOR), speed);
    }
    // -1.0 would be speed 0 on the line; the scale ends at 1.
    EXPECT_EQ(PointerSpeedForAccelSpeed(-1.0f), 1);
    EXPECT_EQ(PointerSpeedForCoreAcceleration(2, 1), 20);
    EXPECT_EQ(PointerSpeedForCoreAcceleration(3, 0), 10); // a broken reply reads as neutral
}

} // namespace
