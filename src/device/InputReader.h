// SPDX-License-Identifier: GPL-2.0-or-later
// The input-report reader: turns the mouse's reports of button presses and releases
// into a trigger for the macro player or a stop request for the running macro.
#pragma once

#include <cstddef>
#include <cstdint>

#include "device/ReportLayout.h"


// Applies the accept/stop rules to one input report (report ID first). Reports other
// than ID 6, or shorter than three bytes, are ignored.
//   code <= 240:           stop the running macro.
//   code > 240, press:     idle -> trigger (code, value); playing -> stop in toggle
//                          mode, nothing in hold mode.
//   code > 240, release:   stop in hold mode while playing, else nothing.
void HandleInputReport(const uint8_t* report, std::size_t length);

// Thread procedure, never returns: blocking reads of g_hInputDevice, each report
// handled and followed by a 2 ms pause. Without a usable handle, or after a failed
// read, it sleeps until NotifyInputDeviceChanged: no wake-ups while the mouse is gone.
void InputReportThread();

// Discovery calls this after it stores a new g_hInputDevice, so the reader starts at once.
void NotifyInputDeviceChanged();
