// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/Discovery.h"

#include <algorithm>
#include <atomic>
#include <cctype>

#include "config/SharedField.h"
#include "device/DeviceHandles.h"
#include "device/InputReader.h"
#include "device/ReportLayout.h"
#include "seams/Seams.h"

namespace {

// Discovery runs on the window thread only.
std::vector<std::string> s_registrations;
uint16_t s_vendorId = DEFAULT_DEVICE_VENDOR_ID;
uint16_t s_productId = DEFAULT_DEVICE_PRODUCT_ID;
bool s_waitForMouse = false;
bool s_accessDenied = false;

// Discovery runs again on an arrival while not connected, and the collections opened the
// first time may still be in use then: the reader and the senders read the lengths
// meanwhile, so those are stored whole.
void StoreCaps(HidCaps& caps, const HidInterfaceInfo& info)
{
    caps.UsagePage = info.usagePage;
    caps.Usage = info.usage;
    WriteShared(caps.InputReportByteLength, info.inputReportByteLength);
    WriteShared(caps.FeatureReportByteLength, info.featureReportByteLength);
}

// The transport promises never to return 0 for an open; if one does, keep the rule
// that a failed open counts as opened.
DeviceHandle OpenedOrInvalid(DeviceHandle h) { return h == HANDLE_NOT_OPENED ? INVALID_HANDLE_VALUE : h; }

bool EqualIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A removal, or a discovery run that starts over: the transport lets go of what the
// last run opened, and the reader, whose reads now fail, sleeps until the next open.
void CloseMouseDevice()
{
    MouseTransport* transport = TheSeams().transport;
    for (std::atomic<DeviceHandle>* handle : {&g_hInputDevice, &g_hFeatureDevice}) {
        const DeviceHandle h = handle->exchange(HANDLE_NOT_OPENED);
        if (transport && IsUsableHandle(h))
            transport->Close(h);
    }
    g_bConnected = false;
    s_accessDenied = false;
}

} // namespace

bool OpenMouseDevice(uint16_t vendorId, uint16_t productId)
{
    s_vendorId = vendorId;
    s_productId = productId;
    MouseTransport* transport = TheSeams().transport;
    const std::vector<HidInterfaceInfo> present =
        transport ? transport->Enumerate() : std::vector<HidInterfaceInfo>{};

    const std::size_t examined = std::min(present.size(), DISCOVERY_MAX_INTERFACES);
    for (std::size_t index = 0; index < examined; ++index) {
        const HidInterfaceInfo& info = present[index];
        g_bConnected = false;
        if (!info.attributesReadable || info.vendorId != vendorId || info.productId != productId)
            continue;

        g_bConnected = true;
        g_strDevicePath = info.path;
        s_registrations.push_back(info.path);

        if (info.usagePage == VENDOR_INPUT_PAGE && info.usage == VENDOR_USAGE) {
            StoreCaps(g_InputCaps, info);
            g_hInputDevice.store(OpenedOrInvalid(transport->OpenForRead(info.path)), std::memory_order_release);
            NotifyInputDeviceChanged(); // the reader starts reading at once
        }
        if (info.usagePage == VENDOR_FEATURE_PAGE && info.usage == VENDOR_USAGE) {
            StoreCaps(g_FeatureCaps, info);
            g_hFeatureDevice.store(OpenedOrInvalid(transport->OpenForWrite(info.path)), std::memory_order_release);
        }
        if (g_hInputDevice.load() != HANDLE_NOT_OPENED && g_hFeatureDevice.load() != HANDLE_NOT_OPENED)
            break;
    }
    // Running as if connected through collections that failed to open would look fine and
    // do nothing: the user is told instead.
    s_accessDenied = g_hInputDevice.load() == INVALID_HANDLE_VALUE || g_hFeatureDevice.load() == INVALID_HANDLE_VALUE;
    // While waiting, the mouse's nodes arrive one by one; it counts once it can be used.
    if (s_accessDenied || (s_waitForMouse && !MouseCollectionsOpen()))
        g_bConnected = false;
    return g_bConnected;
}

bool MouseAccessDenied() { return s_accessDenied; }

bool MouseCollectionsOpen()
{
    return IsUsableHandle(g_hInputDevice.load()) && IsUsableHandle(g_hFeatureDevice.load());
}

bool IsMouseDevicePath(const std::string& path) { return EqualIgnoringCase(path, g_strDevicePath); }

void SetWaitForMouse(bool wait) { s_waitForMouse = wait; }

MouseLinkChange OnDeviceChange(bool arrived, const std::string& path)
{
    const bool ours = IsMouseDevicePath(path);
    if (arrived) {
        if (g_bConnected || !(ours || s_waitForMouse))
            return MouseLinkChange::None;
        // What a run before opened belongs to a mouse that has gone or was refused.
        if (s_waitForMouse)
            CloseMouseDevice();
        g_bConnected = OpenMouseDevice(s_vendorId, s_productId);
        if (g_bConnected && MouseCollectionsOpen())
            return MouseLinkChange::Connected;
        return s_accessDenied ? MouseLinkChange::AccessDenied : MouseLinkChange::None;
    }
    if (!ours)
        return MouseLinkChange::None;
    if (s_waitForMouse) {
        CloseMouseDevice();
        return MouseLinkChange::Removed;
    }
    g_bConnected = false;
    if (Host* host = TheSeams().host)
        host->ExitDriver();
    return MouseLinkChange::None;
}

const std::vector<std::string>& NotificationRegistrations() { return s_registrations; }

void ResetDiscovery()
{
    s_registrations.clear();
    s_vendorId = DEFAULT_DEVICE_VENDOR_ID;
    s_productId = DEFAULT_DEVICE_PRODUCT_ID;
    s_waitForMouse = false;
    s_accessDenied = false;
}
