// SPDX-License-Identifier: GPL-2.0-or-later
// MouseTransport: the one way the core reaches HID devices. Backends: hidapi (the real
// mouse), the simulated mouse, and the recording fake of the tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "seams/Result.h"

// One HID top-level collection as enumeration reports it. On Linux several collections
// can share one path (one hidraw node per USB interface).
struct HidInterfaceInfo {
    std::string path;               // what OpenForRead/OpenForWrite take
    bool attributesReadable = true; // false: the probe could not read ids or caps
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint16_t usagePage = 0;
    uint16_t usage = 0;
    uint16_t inputReportByteLength = 0;   // longest input report, report-ID byte included
    uint16_t featureReportByteLength = 0; // longest feature report, report-ID byte included
};

// A device handle as the rest of the program keeps it: 0 = never opened,
// INVALID_HANDLE_VALUE = an open that failed. Anything else was issued by the transport.
using DeviceHandle = std::intptr_t;
inline constexpr DeviceHandle HANDLE_NOT_OPENED = 0;
inline constexpr DeviceHandle INVALID_HANDLE_VALUE = -1;

// Every call says whether it worked and, when not, why (for logs and tests). The
// utility itself ignores a failed send, as the mouse protocol has no retry.
using TransportResult = Result;

class MouseTransport {
public:
    virtual ~MouseTransport() = default;

    // The HID collections present now, in a stable order. Index i of the result is
    // what the discovery loop examines at member index i.
    virtual std::vector<HidInterfaceInfo> Enumerate() = 0;

    // Opens a path for blocking input-report reads / for feature-report sends.
    // Returns a handle > 0, or INVALID_HANDLE_VALUE (never 0) when the open fails.
    // Handles stay valid until the process ends or Close.
    virtual DeviceHandle OpenForRead(const std::string& path) = 0;
    virtual DeviceHandle OpenForWrite(const std::string& path) = 0;

    // The device behind handle went away (a utility that waits for the mouse lets go of
    // it): calls through the handle fail from now on, a read blocked on it returns, and
    // the next open of the path opens the device afresh. Handles of a transport whose
    // devices come back by themselves (the simulated mouse) need nothing here.
    virtual void Close(DeviceHandle) {}

    // Sends one feature report. data[0] is the report ID; length counts it.
    virtual TransportResult SendFeatureReport(DeviceHandle handle, const uint8_t* data,
                                              std::size_t length) = 0;

    // Blocks until one input report arrives and copies at most length bytes of it,
    // report ID first, into buffer. Fails at once on an invalid handle, and when the
    // device is gone.
    virtual TransportResult ReadInputReport(DeviceHandle handle, uint8_t* buffer,
                                            std::size_t length) = 0;
};
