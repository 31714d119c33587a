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
// or when the last interface examined matched).
// The identifiers are remembered for the reopen on arrival.
bool OpenMouseDevice(uint16_t vendorId = DEFAULT_DEVICE_VENDOR_ID,
                     uint16_t productId = DEFAULT_DEVICE_PRODUCT_ID);

// True when path names g_strDevicePath, compared without regard to case.
bool IsMouseDevicePath(const std::string& path);

// The window's device-change handler: a HID path arrived or went away. Arrival of our
// path while not connected reopens; removal of our path clears g_bConnected and ends the
// program through Host::ExitDriver. Any other path changes nothing.
void OnDeviceChange(bool arrived, const std::string& path);

// Paths for which discovery asked for device notifications, one per matching interface,
// never withdrawn. On Linux the device monitor already watches every hidraw node, so
// this list is the whole of the registration; it is kept so the rule can be checked.
const std::vector<std::string>& NotificationRegistrations();

// Back to program start (registrations and remembered identifiers). For tests.
void ResetDiscovery();
