// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/ReportNames.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "device/ReportLayout.h"
#include "device/SimProtocol.h"

namespace {

constexpr const char* MOUSE_BUTTON_NAMES[] = {"left", "right", "middle"};
constexpr const auto& MOUSE_BUTTON_BITS = MouseButtonStateLayout::buttonBits;
// Names and bits are paired by index, so a button added to one array needs its counterpart at the
// same position in the other; this check catches a differing count, not a differing order.
static_assert(std::size(MOUSE_BUTTON_NAMES) == std::size(MOUSE_BUTTON_BITS));

// Text past 95 characters is cut off by snprintf, so a longer format needs a bigger buffer.
// Nothing checks the values against the format string at the call.
std::string Format(const char* format, auto... values)
{
    char text[96];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

std::string HeldButtons(uint8_t state)
{
    std::string held;
    // The bits are active low: state 0x06 has only bit 0x01 clear and gives "left", 0x04 gives
    // "left,right", and 0x07 gives "none".
    for (std::size_t i = 0; i < std::size(MOUSE_BUTTON_BITS); ++i)
        if (!(state & MOUSE_BUTTON_BITS[i]))
            held += (held.empty() ? "" : ",") + std::string(MOUSE_BUTTON_NAMES[i]);
    return held.empty() ? "none" : held;
}

} // namespace

std::string DescribeFeatureReport(const uint8_t* data, std::size_t length)
{
    // A null pointer may come with a non-zero length; passing 0 then keeps HexBytes from reading
    // through it.
    if (!data || length < MOUSE_REPORT_LENGTH)
        return "SHORT " + HexBytes(data, data ? length : 0);
    if (data[REPORT_ID_BYTE] != FEATURE_REPORT_ID)
        return "REPORT " + HexBytes(data, length);
    const uint8_t* p = data;
    switch (data[COMMAND_BYTE]) {
    case CMD_DPI_STAGE: {
        using L = DpiStageLayout;
        // Example: a level byte of 0x4A gives level 2 (0x4A & 0x03) and code 4 (0x4A >> 4). The
        // current level is computed as a signed int, so 0x42 prints 2 and a byte below 0x40 prints
        // a negative number instead of wrapping.
        return Format("DPI_STAGE level=%u code=%u enable=0x%X current=%d", p[L::levelCode] & L::levelMask,
                      p[L::levelCode] >> L::dpiCodeShift, p[L::enableMask],
                      int(p[L::currentLevel]) - L::currentLevelBase);
    }
    case CMD_BUTTON_FUNCTION:
        return Format("BUTTON_FUNCTION button=%u function=%u", p[ButtonFunctionLayout::physicalCode],
                      p[ButtonFunctionLayout::deviceFunction]);
    case CMD_WHEEL_STATUS: return Format("WHEEL_STATUS status=%u", p[WheelStatusLayout::status]);
    case CMD_FIRE_TIME:
        // High byte first: bytes 01 2C print 300. This is the value as sent, not multiplied back
        // by 8.
        return Format("FIRE_TIME value=%u", p[FireTimeLayout::intervalHigh] * 256u + p[FireTimeLayout::intervalLow]);
    case CMD_LED_STATUS:
        return Format("LED_STATUS code=%d mode=0x%02X", int(p[LedStatusLayout::mode]) - LedStatusLayout::modeBase,
                      p[LedStatusLayout::marker]);
    case CMD_KEY_STATE: return "KEY_STATE " + HexBytes(p + KeyStateLayout::firstSlot, KeyStateLayout::slotCount);
    case CMD_MOUSE_BUTTON_STATE: {
        const uint8_t state = p[MouseButtonStateLayout::state];
        return Format("MOUSE_BUTTON_STATE state=%02X held=", state) + HeldButtons(state);
    }
    case CMD_CONSUMER_KEY:
        return Format("CONSUMER_KEY usage=0x%04X", p[ConsumerKeyLayout::usageHigh] * 256u + p[ConsumerKeyLayout::usageLow]);
    case CMD_DRIVER_EXIT: return "DRIVER_EXIT";
    default: return "UNKNOWN " + HexBytes(data, length);
    }
}

std::string DescribeSimLine(std::string_view line)
{
    const auto words = SplitWords(line);
    if (words.size() < 2 || words[0] != "feature")
        return std::string(line);
    long long micros = 0;
    auto [end, ec] = std::from_chars(words[1].data(), words[1].data() + words[1].size(), micros);
    // The end check refuses a number with something behind it, such as "12x", which from_chars
    // alone would accept as 12.
    if (ec != std::errc() || end != words[1].data() + words[1].size())
        return std::string(line);
    std::vector<uint8_t> bytes;
    for (std::size_t i = 2; i < words.size(); ++i) {
        uint8_t value = 0;
        auto [e, c] = std::from_chars(words[i].data(), words[i].data() + words[i].size(), value, 16);
        // The length check is separate because from_chars would also take "7" or "007".
        if (c != std::errc() || e != words[i].data() + words[i].size() || words[i].size() != 2)
            return std::string(line);
        bytes.push_back(value);
    }
    // 1234567 microseconds print as 1234.567 ms, padded to ten characters so that the reports line
    // up. A line with no bytes after the time still gets here and is described as SHORT.
    return Format("%10.3f ms  ", double(micros) / 1000.0) + DescribeFeatureReport(bytes.data(), bytes.size());
}
