// SPDX-License-Identifier: GPL-2.0-or-later
// The fakes installed from a device description (see FakeSeams.h).
#include "FakeSeams.h"

#include "seams/Seams.h"

// Copies the device's plain data into the fakes, then points the global seams at them, so this
// object must outlive their use.
void FakeSeams::Install(const FakeDevice& device)
{
    mouse.SetInterfaces(device.interfaces);
    settings.pointerSpeed = device.pointerSpeed;
    settings.wheelScrollLines = device.wheelScrollLines;

    Seams& seams = TheSeams();
    seams.transport = &mouse;
    seams.mouseSettings = &settings;
    seams.host = &host;
    if (device.virtualTime)
        seams.clock = &clock;

    // Length 0 skips the call: the default lengths 8 and 0 open only the feature collection.
    if (device.featureReportLength != 0)
        mouse.ConnectFeatureCollection(device.featureReportLength);
    if (device.inputReportLength != 0)
        mouse.ConnectInputCollection(device.inputReportLength);
}
