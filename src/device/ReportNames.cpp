#include "device/ReportNames.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "device/FeatureReports.h"
#include "device/SimProtocol.h"

namespace {

// Byte positions of report 7.
constexpr std::size_t ID_BYTE = 0;
constexpr std::size_t COMMAND_BYTE = 1;
constexpr std::size_t P2 = 2, P3 = 3, P4 = 4;
constexpr std::size_t REPORT_7_LENGTH = 8;

constexpr uint8_t DPI_LEVEL_BASE = 0x40;
constexpr uint8_t LED_CODE_BASE = 0x10;
constexpr uint8_t MOUSE_BUTTON_BITS[] = {0x01, 0x02, 0x04}; // active low
constexpr const char* MOUSE_BUTTON_NAMES[] = {"left", "right", "middle"};

std::string Format(const char* format, auto... values)
{
    char text[96];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

std::string HeldButtons(uint8_t state)
{
    std::string held;
    for (std::size_t i = 0; i < std::size(MOUSE_BUTTON_BITS); ++i)
        if (!(state & MOUSE_BUTTON_BITS[i]))
            held += (held.empty() ? "" : ",") + std::string(MOUSE_BUTTON_NAMES[i]);
    return held.empty() ? "none" : held;
}

} // namespace

std::string DescribeFeatureReport(const uint8_t* data, std::size_t length)
{
    if (!data || length < REPORT_7_LENGTH)
        return "SHORT " + HexBytes(data, data ? length : 0);
    if (data[ID_BYTE] != FEATURE_REPORT_ID)
        return "REPORT " + HexBytes(data, length);
    const uint8_t* p = data;
    switch (data[COMMAND_BYTE]) {
    case CMD_DPI_STAGE:
        return Format("DPI_STAGE level=%u code=%u enable=0x%X current=%d", p[P3] & 3u, p[P3] >> 4, p[P4],
                      int(p[P2]) - DPI_LEVEL_BASE);
    case CMD_BUTTON_FUNCTION: return Format("BUTTON_FUNCTION button=%u function=%u", p[P2], p[P3]);
    case CMD_WHEEL_STATUS: return Format("WHEEL_STATUS status=%u", p[P2]);
    case CMD_FIRE_TIME: return Format("FIRE_TIME value=%u", p[P2] * 256u + p[P3]);
    case CMD_LED_STATUS: return Format("LED_STATUS code=%d mode=0x%02X", int(p[P3]) - LED_CODE_BASE, p[P2]);
    case CMD_KEY_STATE: return "KEY_STATE " + HexBytes(p + P2, 6);
    case CMD_MOUSE_BUTTON_STATE: return Format("MOUSE_BUTTON_STATE state=%02X held=", p[P3]) + HeldButtons(p[P3]);
    case CMD_CONSUMER_KEY: return Format("CONSUMER_KEY usage=0x%04X", p[P2] * 256u + p[P3]);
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
    if (ec != std::errc() || end != words[1].data() + words[1].size())
        return std::string(line);
    std::vector<uint8_t> bytes;
    for (std::size_t i = 2; i < words.size(); ++i) {
        uint8_t value = 0;
        auto [e, c] = std::from_chars(words[i].data(), words[i].data() + words[i].size(), value, 16);
        if (c != std::errc() || e != words[i].data() + words[i].size() || words[i].size() != 2)
            return std::string(line);
        bytes.push_back(value);
    }
    return Format("%10.3f ms  ", double(micros) / 1000.0) + DescribeFeatureReport(bytes.data(), bytes.size());
}
