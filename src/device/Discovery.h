// SPDX-License-Identifier: GPL-2.0-or-later
// Discovery: finds the mouse among the HID collections the transport enumerates, opens
// its input and feature collections, and reacts to its path arriving or going away.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "config/DeviceSettings.h"

// Interfaces examined per run, in enumeration order: the mouse has always been looked
// for among the first hundred.
inline constexpr std::size_t DISCOVERY_MAX_INTERFACES = 100;

// Runs discovery over TheSeams().transport with these identifiers (the caller reads
// them with ReadDeviceVendorId / ReadDeviceProductId) and returns
// g_bConnected: the state the last examined interface left (true when the loop stopped on a match,
// or when the last interface examined matched). Two exceptions keep it false: a vendor
// collection of the mouse that could not be opened (MouseAccessDenied), and, while
// waiting for the mouse, a mouse whose two vendor collections are not both open yet.
// The identifiers are remembered for the reopen on arrival.
bool OpenMouseDevice(uint16_t vendorId = DEFAULT_DEVICE_VENDOR_ID,
                     uint16_t productId = DEFAULT_DEVICE_PRODUCT_ID);

// The last discovery run found the mouse but could not open one of its vendor
// collections: the user may not open its node (no udev rule, not replugged since, or a
// remote session).
bool MouseAccessDenied();

// Both vendor collections are open and usable.
bool MouseCollectionsOpen();

// True when path names g_strDevicePath, compared without regard to case.
bool IsMouseDevicePath(const std::string& path);

// With it (`--wait-for-mouse`), the program outlives the mouse: a removal closes the
// collections and leaves the program waiting, and any arrival while not connected
// looks for the mouse again. Without it, the mouse's removal ends the program.
void SetWaitForMouse(bool wait);

// What a device notification did to the link with the mouse.
enum class MouseLinkChange {
    None,         // nothing the window needs to follow
    Connected,    // discovery ran again and both collections are open: apply
    AccessDenied, // discovery ran again and found the mouse, but may not open it
    Removed,      // the mouse went away (while waiting for it; else the program ends)
};

// The window's device-change handler: a HID path arrived (or changed) or went away.
// Arrival of our path while not connected reopens (while waiting for the mouse, any
// arrival does); removal of our path clears g_bConnected and ends the program through
// Host::ExitDriver, or, while waiting for the mouse, closes the collections. Any other
// path changes nothing.
MouseLinkChange OnDeviceChange(bool arrived, const std::string& path);

// Paths for which discovery asked for device notifications, one per matching interface,
// never withdrawn. On Linux the device monitor already watches every hidraw node, so
// this list is the whole of the registration; it is kept so the rule can be checked.
const std::vector<std::string>& NotificationRegistrations();

// Back to program start (registrations, remembered identifiers, not waiting). For tests.
void ResetDiscovery();
