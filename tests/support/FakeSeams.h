// SPDX-License-Identifier: GPL-2.0-or-later
// FakeSeams: one fake behind every seam (recording transport, fake system mouse settings,
// recording host, fake clock), set up from a FakeDevice and installed in TheSeams().
// Test fixtures and scratch installs hold one; SeamsFixture is the gtest form.
#pragma once

#include "FakeClock.h"
#include "FakeDevice.h"
#include "FakeMouseSettings.h"
#include "RecordingHost.h"
#include "RecordingTransport.h"

class FakeSeams {
public:
    FakeSeams() = default;
    FakeSeams(const FakeSeams&) = delete;
    FakeSeams& operator=(const FakeSeams&) = delete;

    // Sets the fakes up as the device says and installs them. Call it on a fresh program
    // state (the collections it opens land in the device globals), and reset the state
    // again before the fakes go away: worker threads may still reach them.
    void Install(const FakeDevice& device);

    RecordingTransport mouse;
    FakeMouseSettings settings;
    RecordingHost host;
    FakeClock clock; // installed only for a device in virtual time
};
