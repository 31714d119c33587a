// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "config/ConfigRules.h"
#include "config/ConfigStore.h"
#include "config/IniFile.h"
#include "config/ProfileConfig.h"
#include "SeamsFixture.h"
#include "TempFolder.h"

namespace {

// Every key of a valid profile in the order it is written: the built-in defaults with
// MACRO_MODE2 on, FIRE_TIME 120, level 1 current.
constexpr const char* kProfileText = "K0=1\nK1=2\nK2=3\nK3=5\nK4=4\nK5=6\n"
                                     "DPI_LEVEL=1\nWHEEL_STATUS=1\nMACRO_MODE2=1\n"
                                     "DPI_SET0=3\nDPI_SET_EN0=1\nDPI_SET1=6\nDPI_SET_EN1=1\n"
                                     "DPI_SET2=8\nDPI_SET_EN2=0\nDPI_SET3=10\nDPI_SET_EN3=1\n"
                                     "LED_STATUS=2\nDPI_SPEED=4\nWHEEL_SPEED=2\nUSB_SPEED=3\n"
                                     "FIRE_TIME=120\n";

// Gives each test its own temporary folder and a path for config.ini inside it. The path is only a
// name until a test writes to it, which the missing-file tests rely on.
class ConfigStoreTest : public SeamsFixture {
protected:
    TempFolder folder;
    std::filesystem::path file = folder / "config.ini";

    // Config1 holding the valid profile, then one key changed (or removed when text is null).
    void PutProfileWith(std::string_view key, const char* text)
    {
        // Rewrites the whole file first, so a change made for an earlier case cannot leak into
        // this one.
        TempFolder::Write(file, std::string("[Config1]\n") + kProfileText);
        if (text) {
            ASSERT_TRUE(WriteIniString(file, "Config1", key, text));
        } else {
            // The equals sign makes the whole key match, not just a key that begins with the same
            // letters.
            TempFolder::Write(file, RemoveLine(TempFolder::Read(file), std::string(key) + "="));
        }
    }
    static std::string RemoveLine(std::string text, const std::string& start)
    {
        // The newline in front ties the match to the start of a line. The erase begins after that
        // newline and takes the line with its own ending: in "[Config1]\nFIRE_TIME=120\n" the
        // match is at 9 and the next newline at 23, so 14 characters go. The line must exist and
        // must not be the first, which the section header guarantees here.
        const std::size_t at = text.find("\n" + start);
        return text.erase(at + 1, text.find('\n', at + 1) - at);
    }
};

struct LoadCase {
    const char* name;
    const char* key;
    const char* text; // nullptr: the key is missing
    // Picks the field to check and widens it to int, so one table can cover fields of different
    // types.
    std::function<int(const ProfileConfig&)> field;
    int expected;
};

// Covers the path from text to field: cut to the buffer, parse, narrow, then bring into range.
// "00451" is cut to "0045" and gives 45, while "12345" becomes 1234, which is no valid code and so
// ends as the slot's default. The enable flags are tested for non-zero before narrowing, otherwise
// 256 would read as off.
TEST_F(ConfigStoreTest, LoadProfile_ConvertsEachKeyByItsRule)
{
    const LoadCase cases[] = {
        {"only four characters of K2 fit its buffer", "K2", "00451", [](auto& c) { return c.K[2]; }, 45},
        {"12345 reads 1234, not a function code: default", "K0", "12345", [](auto& c) { return c.K[0]; }, 1},
        {"digits up to the first other character", "K3", "7x", [](auto& c) { return c.K[3]; }, 7},
        {"leading blanks and a sign", "K4", "+12", [](auto& c) { return c.K[4]; }, 12},
        {"nine digits of DPI_SET0 read whole, low 8 bits kept", "DPI_SET0", "100000005",
         [](auto& c) { return c.DPI_SET[0]; }, 5},
        {"258 under LED_STATUS stores 2", "LED_STATUS", "258", [](auto& c) { return c.LED_STATUS; }, 2},
        {"DPI_SET_EN stores 1 for any non-zero number", "DPI_SET_EN2", "5",
         [](auto& c) { return c.DPI_SET_EN[2]; }, 1},
        {"DPI_SET_EN with 256 (low byte 0) is still on", "DPI_SET_EN2", "256",
         [](auto& c) { return c.DPI_SET_EN[2]; }, 1},
        {"letters read as 0", "FIRE_TIME", "abc", [](auto& c) { return c.FIRE_TIME; }, 0},
        {"a missing MACRO_MODE2 loads 0", "MACRO_MODE2", nullptr, [](auto& c) { return c.MACRO_MODE2; }, 0},
        {"a missing FIRE_TIME loads 0", "FIRE_TIME", nullptr, [](auto& c) { return c.FIRE_TIME; }, 0},
    };
    for (const LoadCase& c : cases) {
        PutProfileWith(c.key, c.text);
        LoadProfile(file, 1, false);
        EXPECT_EQ(c.field(g_Config), c.expected) << c.name;
    }
}

// The repair depends on the field: a default, a zero or the nearest limit. Narrowing to 8 bits
// comes before the range check, which is why -1 under DPI_SPEED ends at the upper limit 9 and not
// at 0.
TEST_F(ConfigStoreTest, LoadProfile_BringsOutOfRangeValuesIntoRange)
{
    const LoadCase cases[] = {
        {"a K outside 0..52 takes the slot's default", "K2", "99", [](auto& c) { return c.K[2]; }, 3},
        {"a negative K takes the slot's default", "K5", "-1", [](auto& c) { return c.K[5]; }, 6},
        {"DPI_LEVEL outside 0..3 becomes 0", "DPI_LEVEL", "7", [](auto& c) { return c.DPI_LEVEL; }, 0},
        {"WHEEL_STATUS other than 0/1 becomes 0", "WHEEL_STATUS", "5", [](auto& c) { return c.WHEEL_STATUS; }, 0},
        {"MACRO_MODE2 non-zero becomes 1", "MACRO_MODE2", "3", [](auto& c) { return c.MACRO_MODE2; }, 1},
        {"DPI_SET above 11 takes the level's default", "DPI_SET1", "12", [](auto& c) { return c.DPI_SET[1]; }, 6},
        {"LED_STATUS above 3 becomes 0", "LED_STATUS", "4", [](auto& c) { return c.LED_STATUS; }, 0},
        {"-1 under DPI_SPEED is 255, clamped to 9", "DPI_SPEED", "-1", [](auto& c) { return c.DPI_SPEED; }, 9},
        {"WHEEL_SPEED clamps to 9", "WHEEL_SPEED", "200", [](auto& c) { return c.WHEEL_SPEED; }, 9},
        {"USB_SPEED above 3 takes its default", "USB_SPEED", "9", [](auto& c) { return c.USB_SPEED; }, 2},
        {"FIRE_TIME clamps to 300", "FIRE_TIME", "999", [](auto& c) { return c.FIRE_TIME; }, 300},
        {"FIRE_TIME clamps to 0", "FIRE_TIME", "-5", [](auto& c) { return c.FIRE_TIME; }, 0},
    };
    for (const LoadCase& c : cases) {
        PutProfileWith(c.key, c.text);
        LoadProfile(file, 1, false);
        EXPECT_EQ(c.field(g_Config), c.expected) << c.name;
    }
}

TEST_F(ConfigStoreTest, LoadProfile_OverwritesEveryFieldOfTheRecord)
{
    // Fills the record with non-zero values first, so a field that the load skipped would show up,
    // such as FIRE_TIME still at 50.
    SetBuiltInDefaults();
    TempFolder::Write(file, "[Config3]\nK0=2\n");
    LoadProfile(file, 3, false);
    ProfileConfig expected{};
    // K0=2 leaves no slot on code 1, so normalising puts 1 back on slot 0 in the loaded and the
    // expected record alike.
    expected.K[0] = 2;
    NormaliseProfile(expected); // the zeros of missing keys, brought into range
    EXPECT_EQ(g_Config, expected);
}

struct SectionCase {
    int number;
    bool fromReset;
    int language;
    const char* section;
};

// The number goes into the name unchecked, even 0 or -3, so range checks belong to the callers.
// Language matters in just one case, preset 5 read from reset in English; Config5 ignores it.
TEST_F(ConfigStoreTest, ProfileSectionName_ChoosesByNumberResetAndLanguage)
{
    const SectionCase cases[] = {
        {1, false, 0, "Config1"},     {5, false, 1, "Config5"},     {0, false, 0, "Config0"},
        {6, false, 0, "Config6"},     {7, false, 0, "Config7"},     {-3, false, 0, "Config-3"},
        {5, true, 0, "CfgReset5"},    {5, true, 1, "CfgReset_EN5"}, {2, true, 0, "CfgReset2"},
        {2, true, 1, "CfgReset2"},    {3, true, 1, "CfgReset3"},    {4, true, 0, "CfgReset4"},
        {4, true, 1, "CfgReset4"},
    };
    for (const SectionCase& c : cases) {
        // ProfileSectionName reads the language from this global, so it must be set before the
        // call.
        VER_SEL = c.language;
        EXPECT_EQ(ProfileSectionName(c.number, c.fromReset), c.section)
            << c.number << " reset " << c.fromReset << " language " << c.language;
    }
}

TEST_F(ConfigStoreTest, LoadProfile_FromResetReadsTheEnglishPresetOnlyInEnglish)
{
    // Each section holds a different FIRE_TIME, so the loaded value tells which section was read.
    TempFolder::Write(file, "[CfgReset5]\nFIRE_TIME=55\n[CfgReset_EN5]\nFIRE_TIME=66\n"
                            "[CfgReset4]\nFIRE_TIME=44\n");
    VER_SEL = 1;
    LoadProfile(file, 5, true);
    EXPECT_EQ(g_Config.FIRE_TIME, 66);
    LoadProfile(file, 4, true);
    EXPECT_EQ(g_Config.FIRE_TIME, 44);
    VER_SEL = 0;
    LoadProfile(file, 5, true);
    EXPECT_EQ(g_Config.FIRE_TIME, 55);
}

TEST_F(ConfigStoreTest, MissingFile_ReadsAsZerosAndIsNotCreated)
{
    // Follows the start-up reads with no file present: the number reads as 0, so the load looks
    // for Config0 and finds nothing.
    const int32_t number = ReadCurConfig(file);
    EXPECT_EQ(number, 0);
    EXPECT_EQ(ReadLanguage(file), 0);
    LoadProfile(file, number, false);
    ProfileConfig expected{};
    NormaliseProfile(expected);
    EXPECT_EQ(g_Config, expected);
    // Checked last, after all three readers have run, since any of them could have created the
    // file.
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(ConfigStoreTest, SaveProfile_WritesEveryKeyInTableOrder)
{
    TempFolder::Write(file, std::string("[Config1]\n") + kProfileText);
    LoadProfile(file, 1, false);
    const std::filesystem::path other = folder / "export.ini";
    // The target file does not exist yet, so the text shows the complete layout of a newly created
    // section. The loaded profile is already valid, so normalising changes none of its values.
    SaveProfile(other, PROFILE_EXCHANGE);
    EXPECT_EQ(TempFolder::Read(other), std::string("[Config7]\n") + kProfileText);
}

TEST_F(ConfigStoreTest, SaveProfile_UpdatesAnExistingSectionInPlace)
{
    // The file has a byte order mark, a comment, CRLF line ends and a CfgReset2 section with its
    // own K0, all of which must survive. In Config2 the two existing keys are in the reverse of
    // table order, to show that they keep their places.
    const std::string before = "\xEF\xBB\xBF; presets\r\n[Init]\r\nCurConfig=2\r\n[CfgReset2]\r\nK0=9\r\n"
                               "[Config2]\r\nFIRE_TIME=1\r\nK0=7\r\n";
    TempFolder::Write(file, before);
    // MACRO_MODE2 is not among the fields this sets, so the 0 expected for it below comes from the
    // state before the call.
    SetBuiltInDefaults();
    SaveProfile(file, 2);
    const std::string after = TempFolder::Read(file);
    // The existing keys change in place; the others follow in table order.
    EXPECT_EQ(after.substr(0, after.find("[Config2]")), before.substr(0, before.find("[Config2]")));
    // Runs to the end of the file, so it also proves that nothing follows the section and that
    // added lines take the CRLF ending.
    EXPECT_EQ(after.substr(after.find("[Config2]")),
              "[Config2]\r\nFIRE_TIME=50\r\nK0=1\r\nK1=2\r\nK2=3\r\nK3=5\r\nK4=4\r\nK5=6\r\n"
              "DPI_LEVEL=0\r\nWHEEL_STATUS=0\r\nMACRO_MODE2=0\r\nDPI_SET0=3\r\nDPI_SET_EN0=1\r\n"
              "DPI_SET1=6\r\nDPI_SET_EN1=1\r\nDPI_SET2=8\r\nDPI_SET_EN2=1\r\nDPI_SET3=10\r\n"
              "DPI_SET_EN3=1\r\nLED_STATUS=0\r\nDPI_SPEED=4\r\nWHEEL_SPEED=2\r\nUSB_SPEED=2\r\n");
}

TEST_F(ConfigStoreTest, SaveAndLoad_RoundTripTheRecord)
{
    SetBuiltInDefaults();
    // These values are all in range and slot 0 still holds code 1, so normalising on load has
    // nothing to change.
    g_Config.K[2] = 41;
    g_Config.DPI_SET[3] = 11;
    g_Config.FIRE_TIME = 300;
    g_Config.MACRO_MODE2 = 1;
    const ProfileConfig saved = g_Config;
    SaveProfile(file, 4);
    // Wipes the values in memory; without this the comparison could pass even if the load did
    // nothing.
    ResetConfigModel();
    LoadProfile(file, 4, false);
    EXPECT_EQ(g_Config, saved);
}

TEST_F(ConfigStoreTest, SaveDpiLevelAndUsbSpeed_WriteOnlyTheirKey)
{
    TempFolder::Write(file, std::string("[Config3]\n") + kProfileText);
    g_Config.DPI_LEVEL = 2;
    g_Config.USB_SPEED = 0;
    // The file says 120, so a save of the whole record would be noticed.
    g_Config.FIRE_TIME = 7; // not written by either
    SaveDpiLevel(file, 3);
    SaveUsbSpeed(file, 3);
    std::string expected = std::string("[Config3]\n") + kProfileText;
    // Both the old and the new text are 11 characters long, so the replacement shifts nothing
    // else.
    expected.replace(expected.find("DPI_LEVEL=1"), 11, "DPI_LEVEL=2");
    expected.replace(expected.find("USB_SPEED=3"), 11, "USB_SPEED=0");
    EXPECT_EQ(TempFolder::Read(file), expected);
}

// Profiles 1 to 5 can be current; everything else, including a missing key, which reads as 0,
// falls back to 1. "99999" is cut to 9999 and falls back too, while " 3x" parses as 3.
TEST_F(ConfigStoreTest, CurConfigOutOfRange_StartsOnProfileOne)
{
    // The value is cut to its 4-character buffer first: "-2147483649" reads as -214.
    const std::pair<const char*, int32_t> cases[] = {
        {"[Init]\nCurConfig=-2147483649\n", 1}, {"[Init]\nCurConfig=0\n", 1}, {"[Init]\nCurConfig=6\n", 1},
        {"[Init]\nCurConfig=99999\n", 1},       {"[Init]\n", 1},              {"[Init]\nCurConfig=1\n", 1},
        {"[Init]\nCurConfig=5\n", 5},           {"[Init]\nCurConfig= 3x\n", 3},
    };
    for (const auto& [text, expected] : cases) {
        TempFolder::Write(file, text);
        EXPECT_EQ(NormaliseProfileNumber(ReadCurConfig(file)), expected) << text;
    }
}

// Saving accepts a wider range than start-up does: 1 to 7, where 7 is the exchange section.
// Numbers outside it must leave the file unchanged byte for byte.
TEST_F(ConfigStoreTest, SavesToASectionTheProgramDoesNotUse_WriteNothing)
{
    const std::string before = std::string("[Init]\nCurConfig=-214\n[Config1]\n") + kProfileText;
    TempFolder::Write(file, before);
    SetBuiltInDefaults();
    // Covers both sides of the range. -214 is what an overlong negative CurConfig reads as after
    // the cut to four characters.
    for (int number : {-214, 0, 8, 255}) {
        SaveProfile(file, number);
        SaveDpiLevel(file, number);
        SaveUsbSpeed(file, number);
        EXPECT_EQ(TempFolder::Read(file), before) << number;
    }
    // The counter-check: without it the test would also pass if saving never wrote anything.
    SaveProfile(file, PROFILE_EXCHANGE);
    EXPECT_NE(TempFolder::Read(file).find("[Config7]"), std::string::npos) << "Config1..7 are written";
}

TEST_F(ConfigStoreTest, InitKeys_ReadAndWrite)
{
    TempFolder::Write(file, "[Init]\nCurConfig=9\nVER_SEL=257\n");
    EXPECT_EQ(ReadCurConfig(file), 9); // as read; start-up brings it into range
    EXPECT_EQ(ReadLanguage(file), 1);  // low 8 bits
    WriteCurConfig(file, 3);
    WriteLanguage(file, false);
    // Both keys are replaced where they stand, so no duplicates are added and the order stays.
    EXPECT_EQ(TempFolder::Read(file), "[Init]\nCurConfig=3\nVER_SEL=0\n");
    WriteLanguage(file, true);
    EXPECT_EQ(ReadLanguage(file), 1);
}

// A file that says no language leaves it to the session, never to the program's default:
// an English session gets English messages however config.ini came to lack the key.
TEST_F(ConfigStoreTest, StartLanguage_TheFilesChoiceElseTheDesktops)
{
    struct Case {
        const char* text; // nullptr: no file
        bool desktopEnglish;
        int32_t language;
    };
    // Where the file does decide, the desktop flag is the opposite of the expected result, so
    // following the wrong source would fail. An empty VER_SEL counts as no choice, whereas 256 is
    // a choice whose low 8 bits are 0.
    const Case cases[] = {
        {nullptr, true, 1},          {nullptr, false, 0},
        {"[Init]\nCurConfig=2\n", true, 1}, {"[Init]\nVER_SEL=\n", false, 0},
        {"[Init]\nVER_SEL=0\n", true, 0},    {"[Init]\nVER_SEL=1\n", false, 1},
        {"[Init]\nVER_SEL=257\n", false, 1}, {"[Init]\nVER_SEL=256\n", true, 0}, // low 8 bits
    };
    for (const Case& c : cases) {
        // Removes the previous case's file, so that a null text really means no file. Removing a
        // file that does not exist is not an error.
        std::filesystem::remove(file);
        if (c.text)
            TempFolder::Write(file, c.text);
        EXPECT_EQ(StartLanguage(file, c.desktopEnglish), c.language) << (c.text ? c.text : "no file");
    }
}

// Skips leading blanks, takes one sign, then reads decimal digits up to the first other character.
// A blank after the sign ends the number, so "- 5" gives 0, and leading zeros do not mean octal.
// Values too large for 32 bits stop at the limit instead of wrapping.
TEST(ParseIniNumber, FollowsTheSettingsNumberRule)
{
    const std::pair<const char*, int32_t> cases[] = {
        {"", 0},           {"abc", 0},         {"  42", 42},       {"\t-7", -7},
        {"+3", 3},         {"7x", 7},          {"- 5", 0},         {"12 34", 12},
        {"00012", 12},     {"2147483647", INT32_MAX},              {"-2147483648", INT32_MIN},
        {"99999999999999999999", INT32_MAX},   {"-99999999999999999999", INT32_MIN},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseIniNumber(text), expected) << '"' << text << '"';
}

} // namespace
