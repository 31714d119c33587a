#include "config/ConfigStore.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "config/ConfigRules.h"
#include "config/IniFile.h"
#include "config/ProfileConfig.h"
#include "config/SharedField.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kInitSection = "Init";
constexpr std::string_view kCurConfigKey = "CurConfig";
constexpr std::string_view kLanguageKey = "VER_SEL";
// A read buffer holds the terminating null: 4 characters of most values, 9 of the DPI keys.
constexpr std::size_t kNumberBuffer = 5;
constexpr std::size_t kDpiBuffer = 10;

// How a profile key maps onto its field. 32-bit fields keep the number as read,
// 8-bit fields its low 8 bits, flags 1 for any non-zero number.
struct ProfileKey {
    std::string name;
    std::size_t buffer;
    int32_t* number = nullptr;
    uint8_t* byte = nullptr;
    bool flag = false;

    void Store(int32_t value) const
    {
        if (number)
            *number = value;
        else
            *byte = flag ? (value != 0) : static_cast<uint8_t>(value & 0xFF);
    }
    int32_t Value() const { return number ? *number : *byte; }
};

// Every profile key in the order a profile is written.
std::vector<ProfileKey> ProfileKeys(ProfileConfig& c)
{
    std::vector<ProfileKey> keys;
    for (int i = 0; i < BUTTON_COUNT; ++i)
        keys.push_back({std::string("K").append(std::to_string(i)), kNumberBuffer, &c.K[i]});
    keys.push_back({"DPI_LEVEL", kNumberBuffer, &c.DPI_LEVEL});
    keys.push_back({"WHEEL_STATUS", kNumberBuffer, &c.WHEEL_STATUS});
    keys.push_back({"MACRO_MODE2", kNumberBuffer, &c.MACRO_MODE2});
    for (int i = 0; i < DPI_LEVEL_COUNT; ++i) {
        keys.push_back({std::string("DPI_SET").append(std::to_string(i)), kDpiBuffer, nullptr, &c.DPI_SET[i]});
        keys.push_back({std::string("DPI_SET_EN").append(std::to_string(i)), kDpiBuffer, nullptr, &c.DPI_SET_EN[i], true});
    }
    keys.push_back({"LED_STATUS", kNumberBuffer, nullptr, &c.LED_STATUS});
    keys.push_back({"DPI_SPEED", kNumberBuffer, nullptr, &c.DPI_SPEED});
    keys.push_back({"WHEEL_SPEED", kNumberBuffer, nullptr, &c.WHEEL_SPEED});
    keys.push_back({"USB_SPEED", kNumberBuffer, nullptr, &c.USB_SPEED});
    keys.push_back({"FIRE_TIME", kNumberBuffer, &c.FIRE_TIME});
    return keys;
}

int32_t ReadNumber(const fs::path& file, std::string_view section, std::string_view key,
                   std::size_t buffer)
{
    return ParseIniNumber(ReadIniString(file, section, key, buffer));
}

// Writes are not examined by the callers (a failed write leaves the old file whole).
void WriteNumber(const fs::path& file, std::string_view section, std::string_view key, int32_t value)
{
    WriteIniString(file, section, key, std::to_string(value));
}

} // namespace

std::string ProfileSectionName(int number, bool fromReset)
{
    if (fromReset && number == 5 && VER_SEL.load() == 1)
        return "CfgReset_EN5";
    return std::string(fromReset ? "CfgReset" : "Config").append(std::to_string(number));
}

void LoadProfile(const fs::path& file, int number, bool fromReset)
{
    const std::string section = ProfileSectionName(number, fromReset);
    ProfileConfig loaded{};
    const std::vector<ProfileKey> keys = ProfileKeys(loaded);
    std::vector<IniKeyRead> reads;
    for (const ProfileKey& key : keys)
        reads.push_back({key.name, key.buffer});
    const std::vector<std::string> values = ReadIniStrings(file, section, reads);
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i].Store(ParseIniNumber(values[i]));
    NormaliseProfile(loaded);
    SetRecord(loaded);
}

void SaveProfile(const fs::path& file, int number)
{
    ProfileConfig snapshot = SnapshotRecord();
    std::vector<std::pair<std::string, std::string>> keyValues;
    for (const ProfileKey& key : ProfileKeys(snapshot))
        keyValues.emplace_back(key.name, std::to_string(key.Value()));
    WriteIniStrings(file, ProfileSectionName(number, false), keyValues);
}

void SaveDpiLevel(const fs::path& file, int number)
{
    WriteNumber(file, ProfileSectionName(number, false), "DPI_LEVEL", ReadShared(g_Config.DPI_LEVEL));
}

void SaveUsbSpeed(const fs::path& file, int number)
{
    WriteNumber(file, ProfileSectionName(number, false), "USB_SPEED", ReadShared(g_Config.USB_SPEED));
}

int32_t ReadCurConfig(const fs::path& file)
{
    return ReadNumber(file, kInitSection, kCurConfigKey, kNumberBuffer);
}

int32_t ReadLanguage(const fs::path& file)
{
    return ReadNumber(file, kInitSection, kLanguageKey, kNumberBuffer) & 0xFF;
}

void WriteCurConfig(const fs::path& file, int32_t number)
{
    WriteNumber(file, kInitSection, kCurConfigKey, number);
}

void WriteLanguage(const fs::path& file, bool english)
{
    WriteIniString(file, kInitSection, kLanguageKey, english ? "1" : "0");
}

// Out-of-range digit strings saturate at the int32 limits, as the C runtime's atoi
// does on the original platform; no arithmetic ever overflows.
int32_t ParseIniNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t magnitude = 0;
    const int64_t limit = negative ? -static_cast<int64_t>(INT32_MIN) : INT32_MAX;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        magnitude = std::min(limit, magnitude * 10 + (text[i] - '0'));
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}
