// SPDX-License-Identifier: GPL-2.0-or-later
// ReportDescriptor: reads a HID report descriptor into what discovery needs of it: the
// top-level collections with their usage page and usage, and per report ID the input,
// output and feature report lengths, as the HID class driver would give them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "seams/MouseTransport.h"

// One report ID of a top-level collection. Bits are summed over its main items.
struct HidReportBits {
    uint8_t reportId = 0; // 0: the descriptor uses no report IDs
    uint32_t inputBits = 0;
    uint32_t outputBits = 0;
    uint32_t featureBits = 0;
};

struct HidTopLevelCollection {
    uint16_t usagePage = 0;
    uint16_t usage = 0;
    std::vector<HidReportBits> reports; // in the order they first appear

    // Longest report of each kind in this collection, in bytes, report-ID byte included
    // (also when the descriptor has no report IDs); 0 when it has no report of that kind.
    uint16_t InputReportByteLength() const;
    uint16_t FeatureReportByteLength() const;
};

struct ReportDescriptorInfo {
    std::vector<HidTopLevelCollection> collections;
    // Empty when the descriptor parsed cleanly; otherwise what was wrong. What was
    // read up to the fault is still in collections.
    std::string problem;
};

// Never reads outside [data, data + size).
ReportDescriptorInfo ParseReportDescriptor(const uint8_t* data, std::size_t size);

// One HidInterfaceInfo per top-level collection, all on the same path: on Linux one
// hidraw node carries every collection of a USB interface.
std::vector<HidInterfaceInfo> InterfacesFromDescriptor(const ReportDescriptorInfo& info,
                                                      const std::string& path, uint16_t vendorId,
                                                      uint16_t productId);
