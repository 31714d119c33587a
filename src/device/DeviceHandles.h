// SPDX-License-Identifier: GPL-2.0-or-later
// The mouse's two open collections, as discovery leaves them for the rest of the program.
// Handles start at HANDLE_NOT_OPENED; a failed open stores INVALID_HANDLE_VALUE. They are
// never closed. The reader thread reads them without a lock: discovery stores the caps
// first and publishes each handle after them with release ordering. The report lengths
// are read and written with ReadShared/WriteShared, as discovery may run again while
// the worker threads use the collections.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "seams/MouseTransport.h"

// The capabilities the program uses of a collection (the HIDP_CAPS it keeps a copy of).
struct HidCaps {
    uint16_t UsagePage = 0;
    uint16_t Usage = 0;
    uint16_t InputReportByteLength = 0;
    uint16_t FeatureReportByteLength = 0;
};

extern std::atomic<DeviceHandle> g_hInputDevice;   // input collection 0xFF00/1, report ID 6
extern std::atomic<DeviceHandle> g_hFeatureDevice; // feature collection 0xFF01/1, report ID 7
extern HidCaps g_InputCaps;
extern HidCaps g_FeatureCaps;
extern std::string g_strDevicePath; // path of the last matching interface discovery saw
extern std::atomic<bool> g_bConnected;

// A handle through which a call can go: opened, and the open did not fail.
inline bool IsUsableHandle(DeviceHandle h) { return h != HANDLE_NOT_OPENED && h != INVALID_HANDLE_VALUE; }

// Back to program start. For tests.
void ResetDeviceHandles();
