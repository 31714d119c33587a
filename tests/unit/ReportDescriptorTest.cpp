// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cstdio>

#include "device/ReportDescriptor.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Boot-protocol mouse, as in the HID 1.11 appendix: 3 buttons, padding, X, Y.
const Bytes BOOT_MOUSE = {
    0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x09, 0x01, 0xA1, 0x00, 0x05, 0x09, 0x19, 0x01, 0x29, 0x03,
    0x15, 0x00, 0x25, 0x01, 0x95, 0x03, 0x75, 0x01, 0x81, 0x02, 0x95, 0x01, 0x75, 0x05, 0x81, 0x01,
    0x05, 0x01, 0x09, 0x30, 0x09, 0x31, 0x15, 0x81, 0x25, 0x7F, 0x75, 0x08, 0x95, 0x02, 0x81, 0x06,
    0xC0, 0xC0};

// A gaming mouse shaped like ours: a mouse collection (report 1, 16-bit axes inside a
// push/pop), a vendor input collection 0xFF00/1 (report 6) and a vendor feature
// collection 0xFF01/1 (report 7), 8 bytes each, with a long item in between.
const Bytes GAMING_MOUSE = {
    0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x85, 0x01, 0x09, 0x01, 0xA1, 0x00,
    0x75, 0x08, 0x95, 0x01, 0xA4,                                     // push size 8 count 1
    0x05, 0x09, 0x19, 0x01, 0x29, 0x05, 0x15, 0x00, 0x25, 0x01, 0x95, 0x05, 0x75, 0x01, 0x81, 0x02,
    0x95, 0x01, 0x75, 0x03, 0x81, 0x01,                               // 5 buttons + 3 padding
    0x05, 0x01, 0x09, 0x30, 0x09, 0x31, 0x16, 0x01, 0x80, 0x26, 0xFF, 0x7F, 0x75, 0x10, 0x95, 0x02,
    0x81, 0x06, 0xB4,                                                 // X, Y; pop
    0x09, 0x38, 0x15, 0x81, 0x25, 0x7F, 0x81, 0x06, 0xC0, 0xC0,      // wheel, 8 bits again
    0xFE, 0x02, 0x10, 0xAA, 0xBB,                                     // long item
    0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x06, 0x09, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x00,
    0x75, 0x08, 0x95, 0x07, 0x81, 0x02, 0xC0,
    0x06, 0x01, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x07, 0x09, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x00,
    0x75, 0x08, 0x95, 0x07, 0xB1, 0x02, 0xC0};

// A keyboard with several report IDs: keys (1, with LED output), consumer control (2,
// its usage given as one 4-byte extended usage), system control (3) with a feature (4).
const Bytes KEYBOARD = {
    0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x85, 0x01, 0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7, 0x15, 0x00,
    0x25, 0x01, 0x75, 0x01, 0x95, 0x08, 0x81, 0x02, 0x95, 0x01, 0x75, 0x08, 0x81, 0x01, 0x95, 0x05,
    0x75, 0x01, 0x05, 0x08, 0x19, 0x01, 0x29, 0x05, 0x91, 0x02, 0x95, 0x01, 0x75, 0x03, 0x91, 0x01,
    0x95, 0x06, 0x75, 0x08, 0x15, 0x00, 0x25, 0x65, 0x05, 0x07, 0x19, 0x00, 0x29, 0x65, 0x81, 0x00,
    0xC0,
    0x0B, 0x01, 0x00, 0x0C, 0x00, 0xA1, 0x01, 0x85, 0x02, 0x05, 0x0C, 0x15, 0x00, 0x26, 0xFF, 0x03,
    0x19, 0x00, 0x2A, 0xFF, 0x03, 0x75, 0x10, 0x95, 0x01, 0x81, 0x00, 0xC0,
    0x05, 0x01, 0x09, 0x80, 0xA1, 0x01, 0x85, 0x03, 0x19, 0x81, 0x29, 0x83, 0x15, 0x00, 0x25, 0x01,
    0x75, 0x01, 0x95, 0x03, 0x81, 0x02, 0x95, 0x05, 0x81, 0x01,
    0x85, 0x04, 0x75, 0x08, 0x95, 0x10, 0xB1, 0x02, 0xC0};

// One line per top-level collection: "page/usage in=<bytes> feature=<bytes>", then each
// report ID with its bit counts.
std::vector<std::string> Describe(const Bytes& descriptor)
{
    // Turns the whole parse result into text, so that one comparison covers the collections, their
    // order, the lengths and the problem.
    const ReportDescriptorInfo info = ParseReportDescriptor(descriptor.data(), descriptor.size());
    std::vector<std::string> lines;
    for (const auto& c : info.collections) {
        char line[160];
        // n is the offset at which the next piece goes; each report overwrites the terminator of
        // the text before it.
        int n = std::snprintf(line, sizeof line, "%04X/%04X in=%u feature=%u", c.usagePage, c.usage,
                              c.InputReportByteLength(), c.FeatureReportByteLength());
        for (const auto& r : c.reports)
            n += std::snprintf(line + n, sizeof line - n, " [%u: %u/%u/%u]", r.reportId, r.inputBits, r.outputBits,
                               r.featureBits);
        lines.push_back(line);
    }
    // The problem comes last and does not replace the collections, since a faulty descriptor can
    // still yield those read before the fault.
    if (!info.problem.empty())
        lines.push_back("problem: " + info.problem);
    return lines;
}

// The expected lines are in the form that Describe produces.
struct GoldenCase {
    const char* name;
    Bytes descriptor;
    std::vector<std::string> expected;
};

TEST(ReportDescriptor, RealWorldShapedDescriptors_GiveCollectionsAndLengths)
{
    // Byte lengths are the bits rounded up to bytes plus one for the report ID, even where the ID
    // is 0. Boot mouse: 3 + 5 + 2 × 8 = 24 bits, so 3 + 1 = 4. Gaming mouse: 8 bits of buttons, 2
    // × 16 for the axes and 8 for the wheel make 48, so 7; the wheel is 8 bits only because the
    // pop restores the pushed size and count. Keyboard: 8 + 8 + 6 × 8 = 64 bits, so 9, and the
    // 16-byte feature gives 17.
    const GoldenCase cases[] = {
        {"boot mouse", BOOT_MOUSE, {"0001/0002 in=4 feature=0 [0: 24/0/0]"}},
        {"gaming mouse",
         GAMING_MOUSE,
         {"0001/0002 in=7 feature=0 [1: 48/0/0]", "FF00/0001 in=8 feature=0 [6: 56/0/0]",
          "FF01/0001 in=0 feature=8 [7: 0/0/56]"}},
        {"keyboard",
         KEYBOARD,
         {"0001/0006 in=9 feature=0 [1: 64/8/0]", "000C/0001 in=3 feature=0 [2: 16/0/0]",
          "0001/0080 in=2 feature=17 [3: 8/0/0] [4: 0/0/128]"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(c.descriptor), c.expected) << c.name;
}

// All collections of one device node share its path and IDs, so callers must tell the interfaces
// apart by usage page and usage.
TEST(ReportDescriptor, GamingMouse_GivesOneInterfacePerCollectionOnOnePath)
{
    const auto info = ParseReportDescriptor(GAMING_MOUSE.data(), GAMING_MOUSE.size());
    const auto interfaces = InterfacesFromDescriptor(info, "/dev/hidraw3", 0x18F8, 0x1286);

    // Stops here on a wrong count, because the lines below index the list directly.
    ASSERT_EQ(interfaces.size(), 3u);
    for (const auto& i : interfaces) {
        EXPECT_EQ(i.path, "/dev/hidraw3");
        EXPECT_EQ(i.vendorId, 0x18F8);
        EXPECT_EQ(i.productId, 0x1286);
        EXPECT_TRUE(i.attributesReadable);
    }
    // Interfaces keep the descriptor's order: the mouse is 0, the vendor input 1 and the vendor
    // feature 2. Seven data bytes plus the report ID give the length 8.
    EXPECT_EQ(interfaces[1].usagePage, 0xFF00);
    EXPECT_EQ(interfaces[1].inputReportByteLength, 8);
    EXPECT_EQ(interfaces[2].usagePage, 0xFF01);
    EXPECT_EQ(interfaces[2].featureReportByteLength, 8);
}

TEST(ReportDescriptor, MalformedDescriptors_AreReportedWithWhatWasReadSoFar)
{
    // In the cut items the header promises more than follows: 0x26 needs two data bytes and gets
    // one, and the long item announces five and has one. In the last case 0xFFFFFFFF × 0xFFFFFFFF
    // would wrap to 1 in 32 bits. The total must instead stop at 4294967295 bits, stay there when
    // the second input item is added, and be reported as 65535 bytes.
    const GoldenCase cases[] = {
        {"empty", Bytes{}, {}},
        {"item cut short", Bytes{0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x26, 0xFF},
         {"0001/0002 in=0 feature=0", "problem: truncated item"}},
        {"long item cut short", Bytes{0xFE, 0x05, 0x10, 0x00}, {"problem: truncated long item"}},
        {"pop without push", Bytes{0xB4}, {"problem: pop without push"}},
        {"end without collection", Bytes{0xC0}, {"problem: end collection without collection"}},
        {"unclosed collection", Bytes{0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01},
         {"FF00/0001 in=0 feature=0", "problem: collection not closed"}},
        {"input outside a collection", Bytes{0x75, 0x08, 0x95, 0x01, 0x81, 0x02},
         {"problem: report item outside a collection"}},
        {"huge size times count saturates",
         Bytes{0x09, 0x01, 0xA1, 0x01, 0x77, 0xFF, 0xFF, 0xFF, 0xFF, 0x97, 0xFF, 0xFF, 0xFF, 0xFF, 0x81, 0x02,
                   0x81, 0x02, 0xC0},
         {"0000/0001 in=65535 feature=0 [0: 4294967295/0/0]"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Describe(c.descriptor), c.expected) << c.name;
    }
}

TEST(ReportDescriptor, EveryTruncationOfARealDescriptor_StaysInsideTheBuffer)
{
    // Runs up to and including the full size, so each possible cut is tried, in the middle of
    // items as well as between them.
    for (std::size_t length = 0; length <= GAMING_MOUSE.size(); ++length) {
        // A copy of exactly this length, so a sanitizer build catches any read past it.
        const Bytes cut(GAMING_MOUSE.begin(), GAMING_MOUSE.begin() + long(length));
        const auto info = ParseReportDescriptor(cut.data(), cut.size());
        // The full descriptor has three collections, and a shortened one cannot have more.
        EXPECT_LE(info.collections.size(), 3u) << length;
    }
    // A null pointer gives an empty result even when the length claims ten bytes.
    EXPECT_TRUE(ParseReportDescriptor(nullptr, 10).collections.empty());
}

TEST(ReportDescriptor, GarbageInput_NeverCrashes)
{
    // The fixed seed produces the same bytes on each run, so a failure can be repeated. The
    // unsigned arithmetic wraps by definition.
    uint32_t seed = 12345;
    for (int round = 0; round < 2000; ++round) {
        // Lengths cycle from 0 to 96, so empty input comes round again and again.
        Bytes garbage(std::size_t(round % 97));
        for (auto& b : garbage) {
            seed = seed * 1664525u + 1013904223u;
            // Takes the top byte, because the low bits of such a generator repeat after short
            // periods.
            b = uint8_t(seed >> 24);
        }
        const auto info = ParseReportDescriptor(garbage.data(), garbage.size());
        // A report ID is a single byte, so a collection with more than 256 entries would hold
        // duplicates.
        for (const auto& c : info.collections)
            EXPECT_LE(c.reports.size(), 256u);
    }
}

} // namespace
