// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pointer/X11MouseSettings.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include "platform/X11ErrorTrap.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <sstream>
#include <vector>

namespace {

// Reads, sets, saves and restores the pointer speed over an X connection of its own. The speed
// operations lock m_mutex, watch for X errors with an XErrorTrap and prefer the libinput property
// on the devices AccelSpeedDevices finds, with the core pointer control as the fallback. A restore
// has no fallback: the first word of the saved text decides which of the two is written. Devices
// are listed anew for each operation, so nothing about them is kept between calls.
constexpr char ACCEL_SPEED_PROPERTY[] = "libinput Accel Speed";
int ClampSpeed(int speed) { return std::clamp(speed, POINTER_SPEED_MIN, POINTER_SPEED_MAX); }

// accelSpeed is a float because the property holds 32-bit values; saving widens it to double, and
// casting back gives the same float.
struct AccelDevice {
    int deviceId;
    float accelSpeed;
};

// Every pointer device whose driver offers the libinput acceleration speed.
std::vector<AccelDevice> AccelSpeedDevices(Display* display)
{
    std::vector<AccelDevice> devices;
    // With True, an atom that does not exist yet comes back as None instead of being created.
    const Atom property = XInternAtom(display, ACCEL_SPEED_PROPERTY, True);
    const Atom floatType = XInternAtom(display, "FLOAT", True);
    if (property == None || floatType == None)
        return devices; // no driver on this server ever created it
    int count = 0;
    XIDeviceInfo* info = XIQueryDevice(display, XIAllDevices, &count);
    for (int i = 0; i < count; ++i) {
        // Master pointers are skipped, as they merge the events of their slaves; a floating slave
        // is a device detached from its master.
        if (info[i].use != XISlavePointer && info[i].use != XIFloatingSlave)
            continue;
        Atom type = None;
        int format = 0;
        unsigned long items = 0, bytesAfter = 0;
        unsigned char* data = nullptr;
        // Offset 0 and length 1 count 32-bit units, so one float is fetched. A device without the
        // property yields type None and fails the test below.
        const Status status = XIGetProperty(display, info[i].deviceid, property, 0, 1, False, floatType,
                                            &type, &format, &items, &bytesAfter, &data);
        // XI2 returns format-32 data as 32-bit units, so a float reads directly.
        if (status == Success && type == floatType && format == 32 && items >= 1 && data != nullptr) {
            float value = 0;
            std::copy_n(data, sizeof value, reinterpret_cast<unsigned char*>(&value));
            devices.push_back({info[i].deviceid, value});
        }
        if (data != nullptr)
            XFree(data);
    }
    if (info != nullptr)
        XIFreeDeviceInfo(info);
    return devices;
}

} // namespace

int PointerSpeedForCoreAcceleration(int numerator, int denominator)
{
    if (denominator <= 0 || numerator < 0)
        return POINTER_SPEED_NEUTRAL;
    const double factor = static_cast<double>(numerator) / denominator;
    // 7/2 is a factor of 3.5, which gives 35 and is clamped to 20; 1/1 gives 10, the neutral
    // speed.
    return ClampSpeed(static_cast<int>(std::lround(factor * CORE_ACCEL_DENOMINATOR)));
}

X11MouseSettings::X11MouseSettings(const std::string& displayName)
{
    m_display = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
    if (m_display == nullptr)
        return;
    int opcode = 0, event = 0, error = 0;
    if (XQueryExtension(m_display, "XInputExtension", &opcode, &event, &error)) {
        // The client announces version 2.0, which XI2 expects before its other requests;
        // m_hasXInput2 stays false if the server does not accept it.
        int major = 2, minor = 0;
        m_hasXInput2 = XIQueryVersion(m_display, &major, &minor) == Success;
    }
}

X11MouseSettings::~X11MouseSettings()
{
    if (m_display != nullptr)
        XCloseDisplay(m_display);
}

bool X11MouseSettings::GetPointerSpeed(int& speed)
{
    std::lock_guard lock(m_mutex);
    if (m_display == nullptr)
        return false;
    XErrorTrap trap(m_display);
    if (m_hasXInput2) {
        const std::vector<AccelDevice> devices = AccelSpeedDevices(m_display);
        if (!devices.empty() && !trap.Failed()) {
            speed = PointerSpeedForAccelSpeed(devices.front().accelSpeed);
            return true;
        }
    }
    int numerator = 0, denominator = 0, threshold = 0;
    XGetPointerControl(m_display, &numerator, &denominator, &threshold);
    if (trap.Failed())
        return false;
    speed = PointerSpeedForCoreAcceleration(numerator, denominator);
    return true;
}

// The caller holds m_mutex and has checked m_display. A false result makes SetPointerSpeed turn to
// the core control, while RestorePointerSpeed just passes it on.
bool X11MouseSettings::SetAccelSpeed(float accelSpeed)
{
    XErrorTrap trap(m_display);
    const std::vector<AccelDevice> devices =
        m_hasXInput2 ? AccelSpeedDevices(m_display) : std::vector<AccelDevice>{};
    if (devices.empty())
        return false;
    const Atom property = XInternAtom(m_display, ACCEL_SPEED_PROPERTY, True);
    const Atom floatType = XInternAtom(m_display, "FLOAT", True);
    for (const AccelDevice& device : devices)
        XIChangeProperty(m_display, device.deviceId, property, floatType, 32, XIPropModeReplace,
                         reinterpret_cast<unsigned char*>(&accelSpeed), 1);
    return !trap.Failed();
}

bool X11MouseSettings::SetPointerSpeed(int speed)
{
    std::lock_guard lock(m_mutex);
    if (m_display == nullptr)
        return false;
    if (SetAccelSpeed(static_cast<float>(AccelSpeedForPointerSpeed(speed))))
        return true;
    // The core control keeps the threshold and scales fast motion by s / 10.
    XErrorTrap trap(m_display);
    // The flags True, False apply the acceleration and leave the threshold alone, so the final 0
    // is ignored. Speed 15 sends 15/10, a factor of 1.5.
    XChangePointerControl(m_display, True, False, ClampSpeed(speed), CORE_ACCEL_DENOMINATOR, 0);
    return !trap.Failed();
}

std::string X11MouseSettings::SavePointerSpeed()
{
    std::lock_guard lock(m_mutex);
    if (m_display == nullptr)
        return {};
    XErrorTrap trap(m_display);
    if (m_hasXInput2) {
        const std::vector<AccelDevice> devices = AccelSpeedDevices(m_display);
        if (!devices.empty() && !trap.Failed())
            return "libinput " + AccelSpeedText(devices.front().accelSpeed);
    }
    int numerator = 0, denominator = 0, threshold = 0;
    XGetPointerControl(m_display, &numerator, &denominator, &threshold);
    if (trap.Failed())
        return {};
    // The raw numbers are kept because the 1..20 scale would lose them: 7/2 reads as 20, which
    // would be set as 20/10.
    return "core " + std::to_string(numerator) + ' ' + std::to_string(denominator) + ' ' + std::to_string(threshold);
}

bool X11MouseSettings::RestorePointerSpeed(const std::string& saved)
{
    std::lock_guard lock(m_mutex);
    if (m_display == nullptr)
        return false;
    std::istringstream in(saved);
    // The classic locale keeps the global locale's digit grouping out of the number parsing.
    in.imbue(std::locale::classic());
    std::string kind;
    in >> kind;
    if (kind == "libinput") {
        std::string value;
        in >> value;
        const auto speed = ParseAccelSpeed(value);
        // Extra text after the number makes the restore fail before anything is sent.
        return speed && (in >> std::ws).eof() && SetAccelSpeed(static_cast<float>(*speed));
    }
    int numerator = 0, denominator = 0, threshold = 0;
    // X refuses a zero denominator; -1 means "the server's default" for each.
    if (kind != "core" || !(in >> numerator >> denominator >> threshold) || !(in >> std::ws).eof() ||
        numerator < -1 || denominator < -1 || denominator == 0 || threshold < -1)
        return false;
    XErrorTrap trap(m_display);
    // Both flags are True here, unlike in SetPointerSpeed, so the saved threshold is put back too.
    XChangePointerControl(m_display, True, True, numerator, denominator, threshold);
    return !trap.Failed();
}

bool X11MouseSettings::GetWheelScrollLines(int&)
{
    return false; // X has no system-wide lines per notch; each toolkit decides
}

bool X11MouseSettings::SetWheelScrollLines(int)
{
    return false;
}
