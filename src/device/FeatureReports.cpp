// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/FeatureReports.h"

#include <algorithm>
#include <initializer_list>
#include <mutex>

#include "config/SharedField.h"
#include "device/DeviceHandles.h"
#include "seams/Seams.h"

// Builds each command's report in one shared buffer and sends it. The Send functions turn their
// arguments into offset and value pairs, SendCommand writes these over the buffer under the lock,
// and SendBufferLocked looks up transport, handle and length before the bytes go out. As the
// buffer is not cleared between commands, a command that needs a zero byte has to list it, as the
// wheel, fire-time and exit commands do.
uint8_t g_FeatureReport[FEATURE_REPORT_CAPACITY] = {};

namespace {

// LED code of LED_STATUS 0..3.
constexpr uint8_t LedCodes[] = {0, 3, 6, 7};

// offset must stay below FEATURE_REPORT_CAPACITY, as SendCommand uses it directly as an index into
// the buffer.
struct ByteWrite {
    std::size_t offset;
    uint8_t value;
};

// Shared by the window thread and the macro player: one report is filled and sent whole.
std::mutex reportLock;

// The caller must hold reportLock until this returns, or another sender could change the bytes
// while the transport still reads them.
TransportResult SendBufferLocked()
{
    MouseTransport* transport = TheSeams().transport;
    if (transport == nullptr)
        return TransportResult::Failure("no transport installed");
    // Acquire pairs with discovery's release: the caps are valid once the handle is.
    const DeviceHandle handle = g_hFeatureDevice.load(std::memory_order_acquire);
    // The two unusable states get separate reasons: no collection is open now, or an open was
    // tried and failed.
    if (handle == HANDLE_NOT_OPENED)
        return TransportResult::Failure("feature collection not opened");
    if (handle == INVALID_HANDLE_VALUE)
        return TransportResult::Failure("feature collection failed to open");
    // A declared length of 8 sends 8 bytes and one of 100 sends 64, so the transport is not asked
    // to read past the buffer.
    const std::size_t length =
        std::min<std::size_t>(ReadShared(g_FeatureCaps.FeatureReportByteLength), FEATURE_REPORT_CAPACITY);
    if (length == 0)
        return TransportResult::Failure("feature report length is zero");
    return transport->SendFeatureReport(handle, g_FeatureReport, length);
}

TransportResult SendCommand(uint8_t command, std::initializer_list<ByteWrite> payload)
{
    std::lock_guard lock(reportLock);
    g_FeatureReport[REPORT_ID_BYTE] = FEATURE_REPORT_ID;
    g_FeatureReport[COMMAND_BYTE] = command;
    for (const ByteWrite& w : payload)
        g_FeatureReport[w.offset] = w.value;
    return SendBufferLocked();
}

uint8_t HighByte(uint16_t v) { return static_cast<uint8_t>(v >> 8); }
uint8_t LowByte(uint16_t v) { return static_cast<uint8_t>(v & 0xFF); }

} // namespace

TransportResult SendDpiStage(int level, int32_t currentLevel, uint8_t dpiCode, uint8_t enableMask)
{
    using L = DpiStageLayout;
    const auto levelBits = static_cast<uint8_t>(level & L::levelMask);
    // With level 2, DPI code 5 and current level 1, byte 2 is 0x40 + 1 = 0x41 and byte 3 is 5 x 16
    // + 8 + 2 = 0x5A.
    return SendCommand(CMD_DPI_STAGE,
                       {{L::currentLevel, static_cast<uint8_t>(L::currentLevelBase + (currentLevel & L::levelMask))},
                        {L::levelCode, static_cast<uint8_t>(((dpiCode & 0x0F) << L::dpiCodeShift) | L::levelCodeMarker | levelBits)},
                        {L::enableMask, static_cast<uint8_t>(enableMask & L::enableBits)}});
}

TransportResult SendButtonFunction(uint8_t physicalCode, uint8_t deviceFunction)
{
    using L = ButtonFunctionLayout;
    return SendCommand(CMD_BUTTON_FUNCTION, {{L::physicalCode, physicalCode}, {L::deviceFunction, deviceFunction}});
}

TransportResult SendWheelStatus(int32_t wheelStatus)
{
    using L = WheelStatusLayout;
    // Only the low eight bits of wheelStatus go out, so 256 would be sent as 0.
    return SendCommand(CMD_WHEEL_STATUS, {{L::status, static_cast<uint8_t>(wheelStatus)}, {L::zero, 0}});
}

TransportResult SendFireTime(int32_t fireTime)
{
    using L = FireTimeLayout;
    // A fire time of 4000 gives 500, which is 0x01F4 and goes out as 0x01, then 0xF4.
    const uint16_t interval = FireTimeInterval(fireTime);
    // The zero offsets below are written out one by one; a layout with a longer or shorter zero
    // range stops the build here.
    static_assert(L::zeroLast - L::zeroFirst == 3);
    return SendCommand(CMD_FIRE_TIME, {{L::intervalHigh, HighByte(interval)},
                                       {L::intervalLow, LowByte(interval)},
                                       {L::zeroFirst, 0},
                                       {L::zeroFirst + 1, 0},
                                       {L::zeroFirst + 2, 0},
                                       {L::zeroLast, 0}});
}

// The division drops the remainder, so 16 and 23 both give 2. Clamping has to come before the
// cast: 524288 / 8 is 65536, which would wrap to 0 in 16 bits.
uint16_t FireTimeInterval(int32_t fireTime) { return static_cast<uint16_t>(std::clamp(fireTime / 8, 0, 0xFFFF)); }

TransportResult SendLedStatus(uint8_t ledStatus)
{
    using L = LedStatusLayout;
    // Status 2 has LED code 6, so the mode byte becomes 0x10 + 6 = 0x16.
    return SendCommand(CMD_LED_STATUS,
                       {{L::marker, L::markerValue}, {L::mode, static_cast<uint8_t>(L::modeBase + LedCode(ledStatus))}});
}

// The bound is the size of the table, so a further entry in LedCodes makes its status valid
// without a change here.
uint8_t LedCode(uint8_t ledStatus) { return ledStatus < std::size(LedCodes) ? LedCodes[ledStatus] : LedCodes[0]; }

TransportResult SendKeyState(const uint8_t (&keys)[6])
{
    using L = KeyStateLayout;
    static_assert(sizeof(keys) == L::slotCount);
    // Empty slots are written too, or a key released since the last report would still stand in
    // its slot.
    return SendCommand(CMD_KEY_STATE, {{L::firstSlot + 0, keys[0]},
                                       {L::firstSlot + 1, keys[1]},
                                       {L::firstSlot + 2, keys[2]},
                                       {L::firstSlot + 3, keys[3]},
                                       {L::firstSlot + 4, keys[4]},
                                       {L::firstSlot + 5, keys[5]}});
}

TransportResult SendMouseButtonState(uint8_t state)
{
    return SendCommand(CMD_MOUSE_BUTTON_STATE, {{MouseButtonStateLayout::state, state}});
}

TransportResult SendConsumerKey(uint16_t usage)
{
    using L = ConsumerKeyLayout;
    return SendCommand(CMD_CONSUMER_KEY, {{L::usageHigh, HighByte(usage)}, {L::usageLow, LowByte(usage)}});
}

TransportResult SendDriverExit()
{
    using L = DriverExitLayout;
    return SendCommand(CMD_DRIVER_EXIT, {{L::zeroFirst, 0}, {L::zeroSecond, 0}});
}

void ResetFeatureReport()
{
    // Waits for a send in progress, so that report still goes out with its own bytes.
    std::lock_guard lock(reportLock);
    std::fill(std::begin(g_FeatureReport), std::end(g_FeatureReport), uint8_t{0});
}
