// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/DeviceHandles.h"

std::atomic<DeviceHandle> g_hInputDevice{HANDLE_NOT_OPENED};
std::atomic<DeviceHandle> g_hFeatureDevice{HANDLE_NOT_OPENED};
HidCaps g_InputCaps;
HidCaps g_FeatureCaps;
std::string g_strDevicePath;
std::atomic<bool> g_bConnected{false};

// Overwrites the handles without closing them and replaces the caps with plain assignments, so no
// reader or sender may be at work while it runs.
void ResetDeviceHandles()
{
    g_hInputDevice = HANDLE_NOT_OPENED;
    g_hFeatureDevice = HANDLE_NOT_OPENED;
    g_InputCaps = {};
    g_FeatureCaps = {};
    g_strDevicePath.clear();
    g_bConnected = false;
}
