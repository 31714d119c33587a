// Discovery: finds the mouse among the HID collections the transport enumerates, opens
// its input and feature collections, and reacts to device arrival and removal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/DeviceSettings.h"

inline constexpr int DISCOVERY_MEMBER_INDICES = 100; // indices tried, present or not
inline constexpr int DBT_DEVTYP_DEVICEINTERFACE = 5; // the only device type we match

enum class DeviceChangeEvent { Arrival = 0x8000, RemoveComplete = 0x8004, Other = 0 };

// Runs discovery over TheSeams().transport with these identifiers (the caller reads
// them with ReadDeviceVendorId / ReadDeviceProductId) and returns
// g_bConnected: the state the last examined interface left (true when the loop stopped on a match,
// or when the last interface that enumerated matched).
// The identifiers are remembered for the reopen on arrival.
bool OpenMouseDevice(uint16_t vendorId = DEFAULT_DEVICE_VENDOR_ID,
                     uint16_t productId = DEFAULT_DEVICE_PRODUCT_ID);

// True for a device-interface notification (type 5) naming g_strDevicePath, compared
// without regard to case.
bool IsMouseDeviceNotification(int deviceType, const std::string& path);

// The window's device-change handler. Arrival of our path while not connected reopens;
// removal of our path clears g_bConnected and ends the program through Host::ExitDriver.
void OnDeviceChange(DeviceChangeEvent event, int deviceType, const std::string& path);

// Paths for which discovery asked for device notifications, one per matching interface,
// never withdrawn. On Linux the device monitor already watches every hidraw node, so
// this list is the whole of the registration; it is kept so the rule can be checked.
const std::vector<std::string>& NotificationRegistrations();

// Back to program start (registrations and remembered identifiers). For tests.
void ResetDiscovery();
