// SPDX-License-Identifier: GPL-2.0-or-later
// HidapiTransport: the real mouse through hidapi. On Linux the collections of each
// hidraw node come from its report descriptor in sysfs, so discovery sees one entry per
// top-level collection, as the HID class driver on Windows would list them.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "seams/MouseTransport.h"

struct hid_device_;

// hidapi's hidraw backend names devices /dev/hidrawN; sysfs holds each node's report
// descriptor, readable without access to the node. Empty for any other path.
std::string SysfsDescriptorPath(const std::string& devicePath);

class HidapiTransport final : public MouseTransport {
public:
    HidapiTransport();
    // Devices stay open until the process ends or Close, as the program's handles do.
    ~HidapiTransport() override = default;

    std::vector<HidInterfaceInfo> Enumerate() override;
    // A path is opened at most once per direction; a second open returns the same
    // handle, so several collections on one node share it.
    DeviceHandle OpenForRead(const std::string& path) override;
    DeviceHandle OpenForWrite(const std::string& path) override;
    TransportResult SendFeatureReport(DeviceHandle handle, const uint8_t* data, std::size_t length) override;
    TransportResult ReadInputReport(DeviceHandle handle, uint8_t* buffer, std::size_t length) override;
    // The node is closed once no call is inside it any more (a read blocked on a node
    // that went away has already failed or is about to).
    void Close(DeviceHandle handle) override;

    // Why the last open failed (hidapi's words), empty when it did not.
    std::string LastOpenError() const;

private:
    // Shared by the table and each call in flight, so a Close never frees a device a
    // blocked read still uses; the last owner closes it.
    using SharedDevice = std::shared_ptr<hid_device_>;
    struct OpenDevice {
        std::string path;
        bool forWrite = false;
        SharedDevice device; // null once closed
    };
    DeviceHandle Open(const std::string& path, bool forWrite);
    SharedDevice DeviceOf(DeviceHandle handle, bool forWrite) const;

    mutable std::mutex m_mutex; // guards the table, never held during I/O
    std::vector<OpenDevice> m_devices; // handle = index + 1; a closed entry keeps its place
    std::string m_lastOpenError;
    std::string m_initError;
};
