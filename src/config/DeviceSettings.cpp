// SPDX-License-Identifier: GPL-2.0-or-later
#include "config/DeviceSettings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "config/IniFile.h"
#include "config/IniSnapshot.h"

namespace {

// Long enough for any address or command line a user would put there.
constexpr std::size_t kSettingBuffer = 4096;

uint16_t ReadDeviceId(const std::filesystem::path& file, std::string_view key, uint16_t fallback)
{
    // Zero stands for a missing key, malformed text and a literal 0 alike, so one test covers them
    // all.
    const uint16_t id = ParseDeviceId(ReadSetting(file, key));
    return id != 0 ? id : fallback;
}

} // namespace

uint16_t ParseDeviceId(std::string_view text)
{
    int base = 10;
    // A bare "0x" fails the length test and is parsed as decimal, where the leftover "x" makes it
    // invalid.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    // front() needs at least one character, so emptiness is tested first. The sign test runs after
    // the prefix is gone and so also refuses "0x-1".
    if (text.empty() || text.front() == '+' || text.front() == '-')
        return 0;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The parse must consume the whole text, so "6392abc" gives 0 and not 6392. The range test
    // comes before the narrowing cast, which would turn 0x118F8 into 0x18F8.
    if (error != std::errc() || end != text.data() + text.size() || value > 0xFFFF)
        return 0;
    return static_cast<uint16_t>(value);
}

uint16_t ReadDeviceVendorId(const std::filesystem::path& file)
{
    return ReadDeviceId(file, kDeviceVendorIdKey, DEFAULT_DEVICE_VENDOR_ID);
}

uint16_t ReadDeviceProductId(const std::filesystem::path& file)
{
    return ReadDeviceId(file, kDeviceProductIdKey, DEFAULT_DEVICE_PRODUCT_ID);
}

bool ReadNotificationsOn(const std::filesystem::path& file) { return ReadNotificationsOn(IniSnapshot::FromFile(file)); }

bool ReadNotificationsOn(const IniSnapshot& settings)
{
    std::string value = ReadSetting(settings, kNotificationsKey);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::string_view, 4> off{"0", "off", "false", "no"};
    // The whole value has to match: "00" or "disabled" leaves notifications on.
    return std::find(off.begin(), off.end(), value) == off.end();
}

std::string ReadSetting(const std::filesystem::path& file, std::string_view key)
{
    return ReadIniString(file, kSettingsSection, key, kSettingBuffer);
}

std::string ReadSetting(const IniSnapshot& settings, std::string_view key)
{
    return settings.Value(kSettingsSection, key, kSettingBuffer);
}
