// SPDX-License-Identifier: GPL-2.0-or-later
// FakeDevice: the mouse and desktop a test runs against, as plain data. The defaults are
// the sane case: the ORBAX mouse with its feature collection open (as discovery leaves
// it) on a desktop at neutral settings, in real time. A fixture copies it and changes
// the one thing it is about; FakeSeams turns it into installed fakes.
#pragma once

#include <cstdint>
#include <vector>

#include "RecordingTransport.h"

struct FakeDevice {
    // What the transport enumerates.
    std::vector<HidInterfaceInfo> interfaces = RecordingTransport::OrbaxInterfaces();
    // The report length the feature collection is open with; 0 leaves it closed, as
    // before discovery.
    uint16_t featureReportLength = 8;
    // The same for the input collection, closed unless a test reads from it.
    uint16_t inputReportLength = 0;
    // The desktop's own pointer speed (1..20) and wheel lines before the utility sets them.
    int pointerSpeed = 10;
    int wheelScrollLines = 3;
    // Virtual time: sleeps return at once and move the fake clock. Else the steady clock.
    bool virtualTime = false;
};
