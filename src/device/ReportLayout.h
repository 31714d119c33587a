// SPDX-License-Identifier: GPL-2.0-or-later
// ReportLayout: the bytes the ORBAX mouse exchanges with the utility, in one place: which
// collection carries which report, where each field of report 7 sits and what the input
// report 6 says. The encoder, the reader, the player, the report decoder and the
// simulated mouse all read them from here.
#pragma once

#include <cstddef>
#include <cstdint>

// The two vendor collections (usage page, usage 1) and their reports.
inline constexpr uint16_t VENDOR_INPUT_PAGE = 0xFF00;   // input report 6
inline constexpr uint16_t VENDOR_FEATURE_PAGE = 0xFF01; // feature report 7
inline constexpr uint16_t VENDOR_USAGE = 0x0001;
inline constexpr uint8_t INPUT_REPORT_ID = 0x06;
inline constexpr uint8_t FEATURE_REPORT_ID = 0x07;
// What the mouse declares for both reports, report ID included.
inline constexpr std::size_t MOUSE_REPORT_LENGTH = 8;

// --- report 6: a button event ---
struct InputReportLayout {
    static constexpr std::size_t reportId = 0, code = 1, value = 2;
    static constexpr std::size_t minLength = 3; // what the rules need
};
inline constexpr uint8_t INPUT_BUTTON_EVENT_BASE = 240; // code = 240 + physical button code
inline constexpr uint8_t INPUT_RELEASE_VALUE = 0x80;    // any other value is a press

// --- report 7: byte 0 the report ID, byte 1 the command, then its fields ---
inline constexpr std::size_t REPORT_ID_BYTE = 0;
inline constexpr std::size_t COMMAND_BYTE = 1;

inline constexpr uint8_t CMD_DPI_STAGE = 0x09;
inline constexpr uint8_t CMD_BUTTON_FUNCTION = 0x10;
inline constexpr uint8_t CMD_WHEEL_STATUS = 0x11;
inline constexpr uint8_t CMD_FIRE_TIME = 0x12;
inline constexpr uint8_t CMD_LED_STATUS = 0x13;
inline constexpr uint8_t CMD_KEY_STATE = 0x15;
inline constexpr uint8_t CMD_MOUSE_BUTTON_STATE = 0x16;
inline constexpr uint8_t CMD_CONSUMER_KEY = 0x17;
inline constexpr uint8_t CMD_DRIVER_EXIT = 0x20;

// One layout per command. Every field lies within the first MOUSE_REPORT_LENGTH bytes.
struct DpiStageLayout {
    static constexpr std::size_t currentLevel = 2, levelCode = 3, enableMask = 4;
    static constexpr uint8_t currentLevelBase = 0x40; // + current level 0..3
    // levelCode = DPI code << 4 | levelCodeMarker | level
    static constexpr unsigned dpiCodeShift = 4;
    static constexpr uint8_t levelCodeMarker = 0x08, levelMask = 0x03, enableBits = 0x0F;
};
struct ButtonFunctionLayout { static constexpr std::size_t physicalCode = 2, deviceFunction = 3; };
struct WheelStatusLayout { static constexpr std::size_t status = 2, zero = 3; };
struct FireTimeLayout { // FIRE_TIME / 8, big-endian
    static constexpr std::size_t intervalHigh = 2, intervalLow = 3, zeroFirst = 4, zeroLast = 7;
};
struct LedStatusLayout {
    static constexpr std::size_t marker = 2, mode = 3;
    static constexpr uint8_t markerValue = 0x7F, modeBase = 0x10; // mode = base + LED code
};
struct KeyStateLayout { static constexpr std::size_t firstSlot = 2, slotCount = 6; };
struct MouseButtonStateLayout {
    static constexpr std::size_t state = 3;
    // Active low: a clear bit is a held button.
    static constexpr uint8_t left = 0x01, right = 0x02, middle = 0x04;
    static constexpr uint8_t allButtons = left | right | middle;
    static constexpr uint8_t buttonBits[] = {left, right, middle};
};
struct ConsumerKeyLayout { static constexpr std::size_t usageHigh = 2, usageLow = 3; };
struct DriverExitLayout { static constexpr std::size_t zeroFirst = 2, zeroSecond = 3; };
static_assert(DpiStageLayout::enableMask < MOUSE_REPORT_LENGTH);
static_assert(FireTimeLayout::zeroLast < MOUSE_REPORT_LENGTH);
static_assert(KeyStateLayout::firstSlot + KeyStateLayout::slotCount <= MOUSE_REPORT_LENGTH);
