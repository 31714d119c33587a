// SPDX-License-Identifier: GPL-2.0-or-later
// Any report descriptor: the parse stays inside the buffer (ASan), report lengths agree
// with the bits they came from, and discovery's interfaces are one per collection.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "FuzzCheck.h"
#include "device/ReportDescriptor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    // A copy of exactly the input's size, so a read past its end is caught.
    const std::vector<uint8_t> bytes(data, data + size);
    const ReportDescriptorInfo info = ParseReportDescriptor(bytes.data(), bytes.size());
    for (const HidTopLevelCollection& c : info.collections) {
        uint64_t longestInput = 0, longestFeature = 0;
        for (const HidReportBits& r : c.reports) {
            longestInput = std::max<uint64_t>(longestInput, r.inputBits);
            longestFeature = std::max<uint64_t>(longestFeature, r.featureBits);
        }
        // Bytes of the longest report plus the report-ID byte, or 0 without such a report.
        // (saturated at the largest length a handle reports).
        auto expected = [](uint64_t bits) { return bits == 0 ? 0 : std::min<uint64_t>((bits + 7) / 8 + 1, UINT16_MAX); };
        FUZZ_CHECK(c.InputReportByteLength() == expected(longestInput));
        FUZZ_CHECK(c.FeatureReportByteLength() == expected(longestFeature));
    }
    const auto interfaces = InterfacesFromDescriptor(info, "/dev/hidraw0", 0x1234, 0x5678);
    FUZZ_CHECK(interfaces.size() == info.collections.size());
    return 0;
}
