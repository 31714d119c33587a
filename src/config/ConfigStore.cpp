// SPDX-License-Identifier: GPL-2.0-or-later
#include "config/ConfigStore.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "config/ConfigRules.h"
#include "config/IniDocument.h"
#include "config/IniFile.h"
#include "config/IniSnapshot.h"
#include "config/ProfileConfig.h"
#include "config/ProfileFields.h"
#include "config/SharedField.h"
#include "config/TextEncoding.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kInitSection = "Init";
constexpr std::string_view kCurConfigKey = "CurConfig";
constexpr std::string_view kLanguageKey = "VER_SEL";
// A read buffer holds the terminating null: the Init values are 4 characters at most.
constexpr std::size_t kNumberBuffer = 5;

bool IsUsedProfile(int number) { return number >= 1 && number <= PROFILE_EXCHANGE; }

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
    SetRecord(ReadProfile(file, number, fromReset));
}

ProfileConfig ReadProfile(const fs::path& file, int number, bool fromReset)
{
    // One read of the file, so a profile is never half old, half new.
    return ReadProfile(IniSnapshot::FromFile(file), number, fromReset);
}

ProfileConfig ReadProfile(const IniSnapshot& settings, int number, bool fromReset)
{
    const std::string section = ProfileSectionName(number, fromReset);
    ProfileConfig loaded{};
    for (const ProfileField& field : ProfileFields())
        field.Set(loaded, field.FromFile(ParseIniNumber(settings.Value(section, field.key, field.readBuffer))));
    NormaliseProfile(loaded);
    return loaded;
}

void SaveProfile(const fs::path& file, int number)
{
    if (!IsUsedProfile(number))
        return;
    // The record is read under the file's lock: a DPI level or rate the mouse switched to
    // meanwhile is either in it, or saved by the player after this save, never before.
    WriteIniStrings(file, ProfileSectionName(number, false), [] {
        const ProfileConfig snapshot = SnapshotRecord();
        std::vector<std::pair<std::string, std::string>> keyValues;
        for (const ProfileField& field : ProfileFields())
            keyValues.emplace_back(field.key, std::to_string(field.Get(snapshot)));
        return keyValues;
    });
}

void SaveDpiLevel(const fs::path& file, int number) { SaveDpiLevel(file, number, ReadShared(g_Config.DPI_LEVEL)); }

void SaveUsbSpeed(const fs::path& file, int number) { SaveUsbSpeed(file, number, ReadShared(g_Config.USB_SPEED)); }

void SaveDpiLevel(const fs::path& file, int number, int32_t level)
{
    if (!IsUsedProfile(number))
        return;
    WriteNumber(file, ProfileSectionName(number, false), "DPI_LEVEL", level);
}

void SaveUsbSpeed(const fs::path& file, int number, uint8_t speed)
{
    if (!IsUsedProfile(number))
        return;
    WriteNumber(file, ProfileSectionName(number, false), "USB_SPEED", speed);
}

int32_t ReadCurConfig(const fs::path& file)
{
    return ReadNumber(file, kInitSection, kCurConfigKey, kNumberBuffer);
}

int32_t ReadCurConfig(const IniSnapshot& settings)
{
    return ParseIniNumber(settings.Value(kInitSection, kCurConfigKey, kNumberBuffer));
}

int32_t ReadLanguage(const fs::path& file)
{
    return ReadNumber(file, kInitSection, kLanguageKey, kNumberBuffer) & 0xFF;
}

int32_t StartLanguage(const fs::path& file, bool desktopEnglish)
{
    const std::string value = ReadIniString(file, kInitSection, kLanguageKey, kNumberBuffer);
    if (TrimIniBlanks(value).empty())
        return desktopEnglish ? 1 : 0;
    return NormaliseLanguage(ParseIniNumber(value) & 0xFF);
}

void WriteCurConfig(const fs::path& file, int32_t number)
{
    WriteNumber(file, kInitSection, kCurConfigKey, number);
}

void WriteLanguage(const fs::path& file, bool english)
{
    WriteIniString(file, kInitSection, kLanguageKey, english ? "1" : "0");
}

std::string WithLanguage(std::string_view fileBytes, bool english)
{
    DecodedText decoded = DecodeFileBytes(fileBytes);
    IniDocument document(decoded.text);
    document.Set(kInitSection, kLanguageKey, english ? "1" : "0");
    decoded.text = document.Text();
    return EncodeFileBytes(decoded);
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
