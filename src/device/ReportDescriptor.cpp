// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/ReportDescriptor.h"

#include <algorithm>
#include <limits>

namespace {

// Item types and tags of the short-item format (HID 1.11, section 6.2.2).
enum ItemType : uint8_t { MAIN_ITEM = 0, GLOBAL_ITEM = 1, LOCAL_ITEM = 2, RESERVED_ITEM = 3 };
// Tag numbers repeat between item types: 8 is an input item as a main tag but a report ID as a
// global one, so a tag means nothing without its type.
enum MainTag : uint8_t { TAG_INPUT = 8, TAG_OUTPUT = 9, TAG_COLLECTION = 10, TAG_FEATURE = 11, TAG_END_COLLECTION = 12 };
enum GlobalTag : uint8_t { TAG_USAGE_PAGE = 0, TAG_REPORT_SIZE = 7, TAG_REPORT_ID = 8, TAG_REPORT_COUNT = 9, TAG_PUSH = 10, TAG_POP = 11 };
enum LocalTag : uint8_t { TAG_USAGE = 0 };
constexpr uint8_t LONG_ITEM_PREFIX = 0xFE;
constexpr std::size_t MAX_PUSH_DEPTH = 32; // real descriptors use one or two levels

// Global items stay in force over the main items that follow, until they are replaced or a pop
// restores an older copy. Report ID 0 gathers the reports of a descriptor that declares no ID.
struct GlobalState {
    uint16_t usagePage = 0;
    uint32_t reportSize = 0;
    uint32_t reportCount = 0;
    uint8_t reportId = 0;
};

uint32_t SaturatingAdd(uint32_t total, uint64_t bits)
{
    // The sum fits in 64 bits: the largest product of two 32-bit values still leaves room for a
    // 32-bit total. Stopping at the 32-bit maximum keeps a huge report from wrapping round to a
    // short one.
    const uint64_t sum = uint64_t(total) + bits;
    return sum > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max() : uint32_t(sum);
}

// Rounds up to whole bytes: 12 bits give 2 data bytes and a length of 3. No bits give 0 and not 1,
// so a report without data of this kind has no length.
uint16_t ByteLength(uint32_t bits)
{
    if (bits == 0)
        return 0;
    const uint64_t bytes = (uint64_t(bits) + 7) / 8 + 1; // + the report-ID byte
    return uint16_t(std::min<uint64_t>(bytes, std::numeric_limits<uint16_t>::max()));
}

// Several items may add to one report, so they share the entry of its ID. The reference points
// into the vector and holds only until the next report is added.
HidReportBits& ReportOf(HidTopLevelCollection& collection, uint8_t reportId)
{
    for (auto& report : collection.reports)
        if (report.reportId == reportId)
            return report;
    collection.reports.push_back(HidReportBits{reportId, 0, 0, 0});
    return collection.reports.back();
}

// Reads the items once, front to back. A problem that leaves the item boundaries clear is noted
// and reading goes on; a truncated item ends it, with what was gathered so far. The result is
// moved out, so a Parser serves one Run.
class Parser {
public:
    ReportDescriptorInfo Run(const uint8_t* data, std::size_t size)
    {
        std::size_t pos = 0;
        while (pos < size) {
            const uint8_t prefix = data[pos];
            // Must come before the short-item decoding, which would read 0xFE as a reserved item
            // with two data bytes.
            if (prefix == LONG_ITEM_PREFIX) {
                // Long items carry no meaning we use: skip them whole.
                if (size - pos < 3)
                    return Fail("truncated long item");
                // The three header bytes are the prefix, the data size and the long tag; a data
                // size of 5 makes 8 bytes to skip.
                const std::size_t length = 3 + std::size_t(data[pos + 1]);
                if (size - pos < length)
                    return Fail("truncated long item");
                pos += length;
                continue;
            }
            // A size code of 3 stands for four bytes; there are no three-byte items.
            const std::size_t dataSize = (prefix & 3) == 3 ? 4 : (prefix & 3);
            if (size - pos - 1 < dataSize)
                return Fail("truncated item");
            // Data is little-endian: the bytes 0x34 0x12 give 0x1234.
            uint32_t value = 0;
            for (std::size_t i = 0; i < dataSize; ++i)
                value |= uint32_t(data[pos + 1 + i]) << (8 * i);
            // Prefix 0x75 splits into tag 7, type 1 and one data byte: a report size.
            Item(ItemType((prefix >> 2) & 3), uint8_t(prefix >> 4), value, dataSize);
            pos += 1 + dataSize;
        }
        if (m_depth != 0)
            Note("collection not closed");
        return std::move(m_info);
    }

private:
    void Item(ItemType type, uint8_t tag, uint32_t value, std::size_t dataSize)
    {
        switch (type) {
        case MAIN_ITEM: Main(tag); break;
        case GLOBAL_ITEM: Global(tag, value); break;
        case LOCAL_ITEM:
            // A four-byte usage brings its own page in the upper half. A shorter one takes the
            // page in force now: page 1 with usage 2 becomes 0x00010002.
            if (tag == TAG_USAGE)
                m_usages.push_back(dataSize == 4 ? value : (uint32_t(m_global.usagePage) << 16) | (value & 0xFFFF));
            break;
        case RESERVED_ITEM: Note("reserved item type"); break;
        }
    }

    void Main(uint8_t tag)
    {
        switch (tag) {
        case TAG_COLLECTION:
            // Only an outermost collection gets an entry. Nested ones just raise the depth, and
            // their reports count towards the outermost one.
            if (m_depth == 0) {
                // The first of several usages names the collection; without any it gets the
                // current page and usage 0.
                const uint32_t usage = m_usages.empty() ? (uint32_t(m_global.usagePage) << 16) : m_usages.front();
                m_info.collections.push_back(HidTopLevelCollection{uint16_t(usage >> 16), uint16_t(usage & 0xFFFF), {}});
            }
            ++m_depth;
            break;
        case TAG_END_COLLECTION:
            if (m_depth == 0)
                Note("end collection without collection");
            else
                --m_depth;
            break;
        case TAG_INPUT:
        case TAG_OUTPUT:
        case TAG_FEATURE: AddReportBits(tag); break;
        default: Note("unknown main item"); break;
        }
        m_usages.clear(); // local items last until the next main item
    }

    void AddReportBits(uint8_t tag)
    {
        if (m_depth == 0 || m_info.collections.empty()) {
            Note("report item outside a collection");
            return;
        }
        HidReportBits& report = ReportOf(m_info.collections.back(), m_global.reportId);
        // Widened before multiplying, as 65536 fields of 65536 bits would come to 0 in 32 bits.
        const uint64_t bits = uint64_t(m_global.reportSize) * m_global.reportCount;
        uint32_t& total = tag == TAG_INPUT ? report.inputBits : tag == TAG_OUTPUT ? report.outputBits : report.featureBits;
        total = SaturatingAdd(total, bits);
    }

    void Global(uint8_t tag, uint32_t value)
    {
        switch (tag) {
        case TAG_USAGE_PAGE: m_global.usagePage = uint16_t(value); break;
        case TAG_REPORT_SIZE: m_global.reportSize = value; break;
        case TAG_REPORT_COUNT: m_global.reportCount = value; break;
        case TAG_REPORT_ID:
            if (value == 0 || value > 0xFF)
                Note("report ID out of range");
            m_global.reportId = uint8_t(value);
            break;
        // The current values stay in force after a push; a pop replaces all of them, the report ID
        // included.
        case TAG_PUSH:
            if (m_stack.size() >= MAX_PUSH_DEPTH)
                Note("push nested too deep");
            else
                m_stack.push_back(m_global);
            break;
        case TAG_POP:
            if (m_stack.empty()) {
                Note("pop without push");
            } else {
                m_global = m_stack.back();
                m_stack.pop_back();
            }
            break;
        default: break; // logical/physical ranges and units do not change lengths
        }
    }

    void Note(const char* problem)
    {
        // Keeps the first problem, since later ones may only follow from it.
        if (m_info.problem.empty())
            m_info.problem = problem;
    }

    ReportDescriptorInfo Fail(const char* problem)
    {
        Note(problem);
        return std::move(m_info);
    }

    ReportDescriptorInfo m_info;
    GlobalState m_global;
    std::vector<GlobalState> m_stack;
    std::vector<uint32_t> m_usages; // extended usages: page << 16 | id
    int m_depth = 0;
};

// The member pointer picks the kind of bits to measure. Lengths are compared and not added, as
// each report travels by itself; a collection without such reports gives 0.
uint16_t LongestOf(const HidTopLevelCollection& collection, uint32_t HidReportBits::*bits)
{
    uint16_t longest = 0;
    for (const auto& report : collection.reports)
        longest = std::max(longest, ByteLength(report.*bits));
    return longest;
}

} // namespace

uint16_t HidTopLevelCollection::InputReportByteLength() const { return LongestOf(*this, &HidReportBits::inputBits); }

uint16_t HidTopLevelCollection::FeatureReportByteLength() const { return LongestOf(*this, &HidReportBits::featureBits); }

ReportDescriptorInfo ParseReportDescriptor(const uint8_t* data, std::size_t size)
{
    // A null pointer reads as an empty descriptor: no collections and no problem noted.
    if (data == nullptr)
        size = 0;
    return Parser().Run(data, size);
}

std::vector<HidInterfaceInfo> InterfacesFromDescriptor(const ReportDescriptorInfo& info,
                                                      const std::string& path, uint16_t vendorId,
                                                      uint16_t productId)
{
    std::vector<HidInterfaceInfo> interfaces;
    // Each top-level collection becomes an interface of its own, all with the same path and told
    // apart by usage page and usage.
    for (const auto& collection : info.collections) {
        HidInterfaceInfo entry;
        entry.path = path;
        entry.vendorId = vendorId;
        entry.productId = productId;
        entry.usagePage = collection.usagePage;
        entry.usage = collection.usage;
        entry.inputReportByteLength = collection.InputReportByteLength();
        entry.featureReportByteLength = collection.FeatureReportByteLength();
        interfaces.push_back(std::move(entry));
    }
    return interfaces;
}
