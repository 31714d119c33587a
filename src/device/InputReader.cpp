// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/InputReader.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "config/SharedField.h"
#include "device/DeviceHandles.h"
#include "device/MacroTrigger.h"
#include "device/MouseState.h"
#include "seams/Seams.h"

using namespace std::chrono_literals;

namespace {

constexpr auto READ_PAUSE = 2ms;
constexpr std::size_t MIN_REPORT_LENGTH = InputReportLayout::minLength;

struct DeviceWait {
    std::mutex mutex;
    std::condition_variable changed;
    unsigned generation = 0;
};

DeviceWait& TheDeviceWait()
{
    // Never destroyed: the reader may still be waiting on it while static objects are
    // torn down at exit.
    static DeviceWait& wait = *new DeviceWait;
    return wait;
}

unsigned InputDeviceGeneration()
{
    DeviceWait& wait = TheDeviceWait();
    std::lock_guard lock(wait.mutex);
    return wait.generation;
}

// seen: the generation taken before the handle was loaded, so a mouse reopened between
// that load and this wait (a quick replug) is not slept through.
void WaitForInputDevice(unsigned seen)
{
    DeviceWait& wait = TheDeviceWait();
    std::unique_lock lock(wait.mutex);
    // Discovery stores every new handle and then notifies: until it does, a mouse that is
    // gone (or a handle that failed) has nothing to read, so the thread sleeps for good.
    wait.changed.wait(lock, [&] { return wait.generation != seen; });
}

void Stop() { g_bMacroStop.store(true); }

} // namespace

void HandleInputReport(const uint8_t* report, std::size_t length)
{
    using L = InputReportLayout;
    if (length < MIN_REPORT_LENGTH || report[L::reportId] != INPUT_REPORT_ID)
        return;
    const uint8_t code = report[L::code];
    const uint8_t value = report[L::value];
    const bool active = g_bMacroActive.load(std::memory_order_acquire);
    const bool holdMode = MacroHoldMode();

    if (code <= INPUT_BUTTON_EVENT_BASE) {
        if (active)
            Stop();
    } else if (value != INPUT_RELEASE_VALUE) {
        if (!active) {
            // A stop raised here before this trigger belongs to the previous one: the
            // player can finish between our load of the flag and our store of the stop.
            g_bMacroStop.store(false, std::memory_order_relaxed);
            g_nTriggerCode.store(code, std::memory_order_relaxed);
            g_nTriggerValue.store(value, std::memory_order_relaxed);
            g_bMacroActive.store(true, std::memory_order_release);
            g_bMacroActive.notify_one();
        } else if (!holdMode) {
            Stop();
        }
    } else if (holdMode && active) {
        // A release while idle would only raise a stop for nobody; the player sleeps
        // instead of clearing the flag every 2 ms, so it must not be left standing for
        // the next trigger (a consumer key's release would cut the next macro short).
        Stop();
    }
}

void InputReportThread()
{
    std::vector<uint8_t> report;
    for (;;) {
        const unsigned seen = InputDeviceGeneration();
        MouseTransport* transport = TheSeams().transport;
        const DeviceHandle handle = g_hInputDevice.load(std::memory_order_acquire);
        if (transport && IsUsableHandle(handle)) {
            report.assign(std::max<std::size_t>(ReadShared(g_InputCaps.InputReportByteLength), MIN_REPORT_LENGTH), 0);
            if (transport->ReadInputReport(handle, report.data(), report.size()).ok) {
                HandleInputReport(report.data(), report.size());
                TheSeams().clock.load()->SleepFor(READ_PAUSE);
                continue;
            }
        }
        WaitForInputDevice(seen);
    }
}

void NotifyInputDeviceChanged()
{
    DeviceWait& wait = TheDeviceWait();
    {
        std::lock_guard lock(wait.mutex);
        ++wait.generation;
    }
    wait.changed.notify_all();
}
