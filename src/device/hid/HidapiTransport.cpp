// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/hid/HidapiTransport.h"

#include <hidapi/hidapi.h>

#include <QString>
#include <algorithm>
#include <QtGlobal>
#include <fstream>
#include <iterator>
#include <string_view>

#include "config/UdevRule.h"
#include "device/ReportDescriptor.h"

namespace {

// Lists HID nodes and exchanges blocking reports with them through hidapi. Enumeration reads each
// node's descriptor from sysfs and turns it into one entry per collection. Opening puts the device
// in a table guarded by a mutex and gives out its index plus one as the handle. Reads and writes
// look the handle up, take a shared reference and do their I/O after the lock is released, so a
// blocked read holds up no other call. Closing empties the entry but keeps its place, so later
// handles keep their numbers.
constexpr std::size_t HID_MAX_DESCRIPTOR_SIZE = 4096; // the kernel's limit

std::string Utf8(const wchar_t* text)
{
    return text ? QString::fromWCharArray(text).toStdString() : std::string("unknown hidapi error");
}

// A path that is not a hidraw node and a file that will not open both give an empty vector rather
// than an error.
std::vector<uint8_t> ReadSysfsDescriptor(const std::string& devicePath)
{
    const std::string file = SysfsDescriptorPath(devicePath);
    if (file.empty())
        return {};
    std::ifstream stream(file, std::ios::binary);
    std::vector<uint8_t> bytes;
    char c;
    while (bytes.size() < HID_MAX_DESCRIPTOR_SIZE && stream.get(c))
        bytes.push_back(uint8_t(c));
    return bytes;
}

// What hidapi itself says of a node when its descriptor cannot be read: its first
// usage, without report lengths.
HidInterfaceInfo FromHidapi(const hid_device_info& d)
{
    HidInterfaceInfo info;
    info.path = d.path ? d.path : "";
    info.vendorId = d.vendor_id;
    info.productId = d.product_id;
    info.usagePage = d.usage_page;
    info.usage = d.usage;
    return info;
}

} // namespace

std::string SysfsDescriptorPath(const std::string& devicePath)
{
    constexpr std::string_view prefix = "/dev/hidraw";
    // The size check asks for at least one digit and the last test for nothing but digits.
    // "/dev/hidraw" and "/dev/hidraw3x" are refused, while "/dev/hidraw3" gives
    // "/sys/class/hidraw/hidraw3/device/report_descriptor".
    if (devicePath.size() <= prefix.size() || devicePath.compare(0, prefix.size(), prefix) != 0 ||
        devicePath.find_first_not_of("0123456789", prefix.size()) != std::string::npos)
        return {};
    return "/sys/class/hidraw/" + devicePath.substr(std::string_view("/dev/").size()) + "/device/report_descriptor";
}

HidapiTransport::HidapiTransport()
{
    // A failed start does not throw. Its text is kept, and Open reports it in place of its own
    // error.
    if (hid_init() != 0)
        m_initError = Utf8(hid_error(nullptr));
}

std::vector<HidInterfaceInfo> HidapiTransport::Enumerate()
{
    std::vector<HidInterfaceInfo> result;
    // Zero for vendor and product matches every device. The list must stay allocated until the
    // loop ends, because the fallback below still reads from d.
    hid_device_info* list = hid_enumerate(0, 0);
    std::vector<std::string> seenPaths;
    for (const hid_device_info* d = list; d; d = d->next) {
        const std::string path = d->path ? d->path : "";
        if (std::find(seenPaths.begin(), seenPaths.end(), path) != seenPaths.end())
            continue; // hidapi may list a node once per usage; the descriptor gives them all
        seenPaths.push_back(path);
        const std::vector<uint8_t> descriptor = ReadSysfsDescriptor(path);
        const ReportDescriptorInfo parsed = ParseReportDescriptor(descriptor.data(), descriptor.size());
        auto collections = InterfacesFromDescriptor(parsed, path, d->vendor_id, d->product_id);
        if (collections.empty())
            collections.push_back(FromHidapi(*d));
        result.insert(result.end(), std::make_move_iterator(collections.begin()),
                      std::make_move_iterator(collections.end()));
    }
    hid_free_enumeration(list);
    return result;
}

DeviceHandle HidapiTransport::OpenForRead(const std::string& path) { return Open(path, false); }

DeviceHandle HidapiTransport::OpenForWrite(const std::string& path) { return Open(path, true); }

DeviceHandle HidapiTransport::Open(const std::string& path, bool forWrite)
{
    std::lock_guard lock(m_mutex);
    // A closed entry has a null device and is passed over, so opening its path again makes a new
    // entry. If handle 1 is closed and its path reopened as the second entry, the new handle is 2
    // and 1 stays dead.
    for (std::size_t i = 0; i < m_devices.size(); ++i)
        if (m_devices[i].device && m_devices[i].path == path && m_devices[i].forWrite == forWrite)
            return DeviceHandle(i + 1);
    hid_device* device = hid_open_path(path.c_str());
    if (!device) {
        m_lastOpenError = m_initError.empty() ? Utf8(hid_error(nullptr)) : m_initError;
        qWarning("Cannot open %s: %s (the udev rule %s grants access; see man orbax)", path.c_str(),
                 m_lastOpenError.c_str(), InstalledUdevRulePath().c_str());
        return INVALID_HANDLE_VALUE;
    }
    m_lastOpenError.clear();
    // hid_close is the deleter, so it runs when the last owner lets go, whether that is the table
    // or a call in flight.
    m_devices.push_back(OpenDevice{path, forWrite, SharedDevice(device, hid_close)});
    return DeviceHandle(m_devices.size());
}

HidapiTransport::SharedDevice HidapiTransport::DeviceOf(DeviceHandle handle, bool forWrite) const
{
    std::lock_guard lock(m_mutex);
    // A handle opened for the other direction is refused like one out of range. A closed entry
    // passes this test but returns its null device, which callers treat the same way.
    if (handle < 1 || std::size_t(handle) > m_devices.size() || m_devices[handle - 1].forWrite != forWrite)
        return nullptr;
    // The copy is made under the lock, so a Close that comes next can no longer free the device
    // under the caller.
    return m_devices[handle - 1].device;
}

void HidapiTransport::Close(DeviceHandle handle)
{
    // Declared outside the block so that it outlives the lock. A second Close of the same handle
    // moves a null pointer and does nothing.
    SharedDevice closing;
    {
        std::lock_guard lock(m_mutex);
        if (handle < 1 || std::size_t(handle) > m_devices.size())
            return;
        closing = std::move(m_devices[handle - 1].device);
    }
    // hid_close runs here, outside the lock, unless a call still holds the device.
}

TransportResult HidapiTransport::SendFeatureReport(DeviceHandle handle, const uint8_t* data, std::size_t length)
{
    // This local reference keeps the device open until the function returns, including while its
    // error text is read.
    const SharedDevice device = DeviceOf(handle, true);
    if (!device)
        return TransportResult::Failure("not a device opened for writing");
    if (!data || length == 0)
        return TransportResult::Failure("empty report");
    // hidapi takes the report-ID byte first, as our buffer holds it.
    if (hid_send_feature_report(device.get(), data, length) < 0)
        return TransportResult::Failure(Utf8(hid_error(device.get())));
    return TransportResult::Success();
}

TransportResult HidapiTransport::ReadInputReport(DeviceHandle handle, uint8_t* buffer, std::size_t length)
{
    const SharedDevice device = DeviceOf(handle, false);
    if (!device)
        return TransportResult::Failure("not a device opened for reading");
    if (!buffer || length == 0)
        return TransportResult::Failure("no room for a report");
    const int read = hid_read(device.get(), buffer, length); // blocks: the device stays in blocking mode
    if (read < 0)
        return TransportResult::Failure(Utf8(hid_error(device.get())));
    if (read == 0)
        return TransportResult::Failure("no report");
    return TransportResult::Success();
}

std::string HidapiTransport::LastOpenError() const
{
    // Copied under the lock, since an Open on another thread may be rewriting the string.
    std::lock_guard lock(m_mutex);
    return m_lastOpenError;
}
