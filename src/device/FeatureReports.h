// SPDX-License-Identifier: GPL-2.0-or-later
// FeatureReports: the wire format of report 7, the one feature report that carries every
// setting, macro event and the shutdown notice to the mouse, and the lock its senders share.
#pragma once

#include <cstddef>
#include <cstdint>

#include "device/ReportLayout.h"
#include "seams/MouseTransport.h"

// Room for the longest feature report a full-speed HID device can declare. A device
// that declares more gets its first FEATURE_REPORT_CAPACITY bytes.
inline constexpr std::size_t FEATURE_REPORT_CAPACITY = 64;
static_assert(FEATURE_REPORT_CAPACITY >= MOUSE_REPORT_LENGTH, "report 7 needs its ID, command and six payload bytes");

// The one buffer every sender fills. Each command writes only its own bytes; all other
// bytes keep what the previous report left there (the mouse sees them, so this is part
// of the protocol). Written only under the report lock, inside the Send functions.
extern uint8_t g_FeatureReport[FEATURE_REPORT_CAPACITY];

// Each Send fills its bytes and sends g_FeatureCaps.FeatureReportByteLength bytes (at
// most the capacity) on g_hFeatureDevice through TheSeams().transport, filling and
// sending under one lock. The buffer is filled in any case; nothing is sent, and a
// Failure says why, when there is no transport, the handle is not usable or the length
// is zero. Callers ignore the result: the protocol has no retry.

// One report per DPI level: byte 2 = 0x40 + current level, byte 3 = DPI code x 16 + 8 +
// level, byte 4 = enable mask (bit n = level n in the cycle). Each value is masked to
// its field, so a stray argument never spills into a neighbouring field.
TransportResult SendDpiStage(int level, int32_t currentLevel, uint8_t dpiCode, uint8_t enableMask);
// Byte 2 = physical button code, byte 3 = device function 0..13.
TransportResult SendButtonFunction(uint8_t physicalCode, uint8_t deviceFunction);
// Byte 2 = WHEEL_STATUS, byte 3 = 0.
TransportResult SendWheelStatus(int32_t wheelStatus);
// Bytes 2-3 = FIRE_TIME / 8, big-endian (a negative value sends 0, a value too large
// for 16 bits sends 0xFFFF); bytes 4-7 = 0.
TransportResult SendFireTime(int32_t fireTime);
// The interval SendFireTime puts in bytes 2-3 for fireTime.
uint16_t FireTimeInterval(int32_t fireTime);
// Byte 2 = 0x7F, byte 3 = 0x10 + LED code of LED_STATUS 0..3 (codes 0, 3, 6, 7). Any
// other status sends the code of status 0, the value the model falls back to.
TransportResult SendLedStatus(uint8_t ledStatus);
// The LED code SendLedStatus puts in byte 3 (less 0x10) for ledStatus.
uint8_t LedCode(uint8_t ledStatus);
// Bytes 2-7 = the six key slots (keyboard usages, 0 = empty), slot 0 first.
TransportResult SendKeyState(const uint8_t (&keys)[6]);
// Byte 3 = button state, active low (bit 0 left, 1 right, 2 middle). Byte 2 untouched.
TransportResult SendMouseButtonState(uint8_t state);
// Bytes 2-3 = a consumer-page usage, big-endian.
TransportResult SendConsumerKey(uint16_t usage);
// Bytes 2-3 = 0: the utility is ending.
TransportResult SendDriverExit();

// Back to program start: all bytes zero. For tests.
void ResetFeatureReport();
