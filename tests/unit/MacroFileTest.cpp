// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "SeamsFixture.h"
#include "TempFolder.h"
#include "UnreadableFile.h"
#include "config/AppPaths.h"
#include "config/IniFile.h"
#include "config/ProfileConfig.h"
#include "macros/KeyCodes.h"
#include "macros/MacroEdit.h"
#include "macros/MacroFile.h"

namespace {

// The golden file lives in the source tree, so tests copy it into their temporary folder before
// loading or saving and only read the original.
const std::filesystem::path GoldenFile = std::filesystem::path(ORBAX_SOURCE_DIR) / "tests/unit/golden/two_macros.dat";

// One field of a saved value is three decimal digits and stands for one byte of the slot, so
// Zeros(36) gives 108 characters.
std::string Zeros(int fields)
{
    std::string s;
    for (int i = 0; i < fields; ++i)
        s += "000";
    return s;
}

// Compares whole slots byte for byte, including events past nEventCount and the unused end of the
// name. Slots have to start zeroed for this, or leftovers in places the macro does not use would
// make equal macros differ.
bool SameSlot(const MacroSlot& a, const MacroSlot& b) { return std::memcmp(&a, &b, sizeof(MacroSlot)) == 0; }

// Tests either write raw text with WriteFile or let SaveMacroFile produce the file. Key reads
// single values back without LoadMacroFile, so saving can be checked on its own.
class MacroFileTest : public SeamsFixture {
protected:
    std::filesystem::path File() const { return folder / "Macro_EN.dat"; }
    void WriteFile(const std::string& text) { TempFolder::Write(File(), text); }
    // The limit has to exceed the 3192 characters of a full slot value, or the last events could
    // not be compared.
    std::string Key(std::string_view key) const { return ReadIniString(File(), "Macros", key, 4000); }

    TempFolder folder;
};

// The example macro "ab": once, one event pressing A, 30 ms.
MacroSlot ExampleSlot()
{
    MacroSlot slot{};
    slot.szName[0] = u'a';
    slot.szName[1] = u'b';
    slot.SetRepeatCount(1);
    slot.nEventCount = 1;
    slot.Events[0] = {4, MACRO_EVENT_DOWN};
    slot.SetDelay(0, 30);
    return slot;
}

TEST_F(MacroFileTest, FormatMacroByte_ThreeDigitsWithLeadingZeros)
{
    EXPECT_EQ(FormatMacroByte(0), "000");
    EXPECT_EQ(FormatMacroByte(9), "009");
    EXPECT_EQ(FormatMacroByte(10), "010");
    EXPECT_EQ(FormatMacroByte(99), "099");
    EXPECT_EQ(FormatMacroByte(100), "100");
    EXPECT_EQ(FormatMacroByte(255), "255");
}

TEST_F(MacroFileTest, EncodeMacroSlot_WorkedExampleExactly)
{
    // The name takes 40 fields: 'a' and 'b' are 097 and 098, each followed by a zero high byte,
    // then 36 zeros. Four fields hold the repeat settings and the event count. The event follows
    // as key 065 (usage 4 saved as its virtual key), type 001 and delay 30 with the low byte
    // first. The other 254 events are zeros of four fields each.
    const std::string expected = "097000098000" + Zeros(36) + "000001000001" + "065001030000" + Zeros(254 * 4);
    const std::string value = EncodeMacroSlot(ExampleSlot());
    // 40 name bytes, 4 bytes of settings and 255 events of 4 bytes make 1064 bytes, at three
    // digits each 3192.
    EXPECT_EQ(value.size(), 3192u);
    EXPECT_EQ(value, expected);
}

TEST_F(MacroFileTest, LoadMacroFile_GoldenFileGivesSlotsAndSavesBackSameValues)
{
    std::filesystem::copy_file(GoldenFile, File());
    LoadMacroFile(File(), MacroTable::User);

    ASSERT_EQ(g_nMacroCount, 2);
    // Loading the user table selects its last macro, here index 1 of 2.
    EXPECT_EQ(g_nCurMacro, 1);
    EXPECT_TRUE(SameSlot(g_UserMacros[0], ExampleSlot()));
    const MacroSlot& copy = g_UserMacros[1];
    EXPECT_EQ(MacroName(1), u"复制");
    EXPECT_EQ(copy.bRepeat, 1);
    // 259 is 1 * 256 + 3, so the count comes out right only if both of its bytes are read and put
    // in the right order.
    EXPECT_EQ(copy.RepeatCount(), 259);
    ASSERT_EQ(copy.nEventCount, 10);
    const MacroEvent expected[] = {{224, 1}, {6, 1}, {6, 2}, {224, 2}, {240, 1}, {240, 2}, {241, 1}, {241, 2}, {242, 1}, {242, 2}};
    const uint16_t delays[] = {15, 15, 300, 0, 65535, 5, 20, 20, 1, 0};
    for (int e = 0; e < 10; ++e) {
        EXPECT_EQ(copy.Events[e].code, expected[e].code) << e;
        EXPECT_EQ(copy.Events[e].type, expected[e].type) << e;
        EXPECT_EQ(copy.Delay(e), delays[e]) << e;
    }
    EXPECT_TRUE(host.messages.empty());

    const std::string golden0 = ReadIniString(GoldenFile, "Macros", "0", 4000);
    const std::string golden1 = ReadIniString(GoldenFile, "Macros", "1", 4000);
    // With the copy gone, the values compared below can come only from SaveMacroFile. Otherwise
    // keys left over from the golden file would hide a save that writes nothing.
    std::filesystem::remove(File());
    EXPECT_TRUE(SaveMacroFile(File()));
    EXPECT_EQ(Key("macroNum"), "2");
    EXPECT_EQ(Key("0"), golden0);
    EXPECT_EQ(Key("1"), golden1);
}

// Twelve slots that use every corner of the record: long and non-Latin names, every
// mapped key, the mouse codes, odd repeat counts, full event tables and big delays.
void FillAllSlots()
{
    const std::u16string names[] = {u"abcdefghijklmnopqrs", u"宏编程电竞游戏鼠标驱动", u"😀 emoji", u"x"};
    uint8_t usages[256];
    int usageCount = 0;
    for (int v = 0; v < 256; ++v) {
        // VirtualKeyToUsage hands back an unmapped key unchanged, so a differing result marks a
        // mapped one. Unmapped codes stay out because a save may turn them into another key, which
        // would break the exact comparison.
        const uint8_t u = VirtualKeyToUsage(static_cast<uint8_t>(v));
        if (u != v)
            usages[usageCount++] = u;
    }
    usages[usageCount++] = MACRO_MOUSE_LEFT;
    usages[usageCount++] = MACRO_MOUSE_RIGHT;
    usages[usageCount++] = MACRO_MOUSE_MIDDLE;

    g_nMacroCount = MAX_USER_MACROS;
    for (int m = 0; m < MAX_USER_MACROS; ++m) {
        SetMacroName(m, names[m % 4]);
        MacroSlot& slot = g_UserMacros[m];
        slot.bRepeat = static_cast<uint8_t>(m % 2);
        slot.SetRepeatCount(static_cast<uint16_t>(m * 1000 + 7));
        // 255 fills the event table; the other slots get 20, 40 and so on up to 220, which still
        // fits the one-byte count.
        slot.nEventCount = static_cast<uint8_t>(m == 0 ? 255 : m * 20);
        // Events beyond nEventCount are filled as well, so the round trip also proves that the
        // unused part of the table is saved.
        for (int e = 0; e < MACRO_EVENT_CAPACITY; ++e) {
            slot.Events[e] = {usages[(e + m) % usageCount], static_cast<uint8_t>(1 + e % 2)};
            // Multiplying by 257 puts e into both bytes of the delay, so swapped or lost bytes
            // show up once m is added. The largest value, 254 * 257 + 11 = 65289, stays within 16
            // bits.
            slot.SetDelay(e, static_cast<uint16_t>(e * 257 + m));
        }
    }
    g_UserMacros[0].SetDelay(254, 65535); // the very last field of a value
}

TEST_F(MacroFileTest, SaveThenLoad_ReproducesAllUsedSlotsExactly)
{
    FillAllSlots();
    MacroSlot saved[MAX_USER_MACROS];
    std::copy(g_UserMacros, g_UserMacros + MAX_USER_MACROS, saved);
    ASSERT_TRUE(SaveMacroFile(File()));

    // Loading can leave old slots in place, so the tables are emptied first; otherwise the
    // comparison could pass on data that never left memory.
    ResetMacroTables();
    LoadMacroFile(File(), MacroTable::User);

    ASSERT_EQ(g_nMacroCount, MAX_USER_MACROS);
    EXPECT_EQ(g_nCurMacro, MAX_USER_MACROS - 1);
    for (int m = 0; m < MAX_USER_MACROS; ++m)
        EXPECT_TRUE(SameSlot(g_UserMacros[m], saved[m])) << "slot " << m;
    EXPECT_EQ(MacroName(0), u"abcdefghijklmnopqrs");
    // Unit 19 of the name occupies bytes 38 and 39, hence field 38 at character 114.
    EXPECT_EQ(Key("0").substr(38 * 3, 6), "000000"); // the terminator of a 19-unit name
    EXPECT_EQ(g_UserMacros[0].Delay(254), 65535);
}

TEST_F(MacroFileTest, LoadMacroFile_UnmappedVirtualKeyIsKeptAsUsageAndSavedAsItsKey)
{
    MacroSlot slot{};
    slot.nEventCount = 2;
    slot.Events[0] = {4, 1};   // virtual key 4 is not a keyboard key: stored as usage 4 (A)
    slot.Events[1] = {200, 2}; // neither a mapped key nor a mapped usage
    std::string value = EncodeMacroSlot(slot);
    // EncodeMacroSlot maps usage 4 to 65; put the raw virtual key 4 in the file instead.
    value.replace(44 * 3, 3, "004");
    WriteFile("[Macros]\nmacroNum=1\n0=" + value + "\n");

    LoadMacroFile(File(), MacroTable::User);
    // The raw 4 has no usage of its own and is kept, which makes it equal to usage 4. The next
    // save therefore writes 065 where the file had 004, while the slot in memory stays the same.
    EXPECT_EQ(g_UserMacros[0].Events[0].code, 4);
    EXPECT_EQ(g_UserMacros[0].Events[1].code, 200);

    ASSERT_TRUE(SaveMacroFile(File()));
    EXPECT_EQ(Key("0").substr(44 * 3, 3), "065");
    // Event 1 starts four fields after event 0, at field 48. Its code 200 has no mapping either
    // way and survives both directions.
    EXPECT_EQ(Key("0").substr(48 * 3, 3), "200");
}

TEST_F(MacroFileTest, LoadMacroFile_MissingFileReportsFailureAndReadsEmpty)
{
    g_UserMacros[0] = ExampleSlot();
    g_nMacroCount = 1;
    g_nCurMacro = 0;
    EXPECT_FALSE(LoadMacroFile(folder / "nothing.dat", MacroTable::User));

    EXPECT_EQ(g_nMacroCount, 0);
    EXPECT_EQ(g_nCurMacro, 0);
    EXPECT_TRUE(SameSlot(g_UserMacros[0], ExampleSlot())); // slots beyond the count stay
}

TEST_F(MacroFileTest, LoadMacroFile_DirectoryOrUnreadableFileCountsAsMissing)
{
    std::filesystem::create_directory(folder / "folder.dat");
    // A count left from earlier must not outlive a failed load, so it starts at 3 and has to drop
    // to 0.
    g_nMacroCount = 3;
    EXPECT_FALSE(LoadMacroFile(folder / "folder.dat", MacroTable::User));
    EXPECT_EQ(g_nMacroCount, 0);

    const std::filesystem::path locked = folder / "locked.dat";
    TempFolder::Write(locked, "[Macros]\nmacroNum=1\n0=" + EncodeMacroSlot(ExampleSlot()) + "\n");
    UnreadableFile::MakeUnreadable(locked);
    g_nMacroCount = 3;
    // Starts as true so that a false result can come only from LoadMacroFile having run and
    // failed.
    bool loaded = true;
    if (!UnreadableFile::RunWhereUnreadable(locked, [&] { loaded = LoadMacroFile(locked, MacroTable::User); }))
        GTEST_SKIP() << "this file system lets the file be read";
    EXPECT_FALSE(loaded);
    EXPECT_EQ(g_nMacroCount, 0);
}

TEST_F(MacroFileTest, LoadMacroFile_EmptyOrSectionlessFilesGiveEmptyTable)
{
    // The file can be opened in all four cases, so the load succeeds even without usable content.
    // With a count of 0 the key "0" is ignored, and "abc" reads as 0.
    for (const char* text : {"", "[Other]\nmacroNum=3\n", "[Macros]\nmacroNum=0\n0=097\n", "[Macros]\nmacroNum=abc\n"}) {
        g_nMacroCount = 5;
        g_nCurMacro = 4;
        WriteFile(text);
        EXPECT_TRUE(LoadMacroFile(File(), MacroTable::User)) << text;
        EXPECT_EQ(g_nMacroCount, 0) << text;
        EXPECT_EQ(g_nCurMacro, 0) << text;
    }
}

TEST_F(MacroFileTest, LoadMacroFile_ShortMissingAndNonNumericFieldsReadAsZero)
{
    g_UserMacros[1] = ExampleSlot(); // a missing key clears what was there
    // Value 0 holds one field, key 1 is absent, and value 2 splits into 065, x01, 999 and -01. The
    // fields fill the slot's bytes in order, so 999 ends up as 231 and -1 as 255.
    WriteFile("[Macros]\nmacroNum=3\n0=097\n2=065x01999-01\n");
    LoadMacroFile(File(), MacroTable::User);

    ASSERT_EQ(g_nMacroCount, 3);
    EXPECT_EQ(MacroName(0), u"a");
    EXPECT_EQ(g_UserMacros[0].nEventCount, 0);
    EXPECT_TRUE(SameSlot(g_UserMacros[1], MacroSlot{}));
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&g_UserMacros[2]);
    EXPECT_EQ(bytes[0], 65);
    EXPECT_EQ(bytes[1], 0);         // "x01" is not a number
    EXPECT_EQ(bytes[2], 999 & 0xFF); // only the low 8 bits are kept
    EXPECT_EQ(bytes[3], 0xFF);      // "-01"
}

// A corrupt value with characters outside ASCII: fields are three UTF-16 units each, so a
// Chinese character takes one unit and an emoji two, however many UTF-8 bytes they have.
TEST_F(MacroFileTest, DecodeMacroSlot_CountsFieldsInUtf16Units)
{
    struct UnitCase {
        const char* name;
        std::string value;
        uint8_t field0, field1, field2;
    };
    // In "00", emoji, "02003" the first field is two zeros and half of the emoji, the second is
    // the other half with "02", and the third is 003. The second reads 0 because it does not begin
    // with a digit. "1连1" gives 1, as reading stops at the first non-digit. The literals are split
    // after \x80 because a hex escape would swallow the digits behind it.
    const UnitCase cases[] = {
        {"ASCII", "001002003", 1, 2, 3},
        {"a Chinese character is one unit", "连01002003", 0, 2, 3},
        {"an emoji is two units", "\xF0\x9F\x98\x80" "1002003", 0, 2, 3},
        {"one field of three characters", "连连连002003", 0, 2, 3},
        {"an emoji across two fields", "00\xF0\x9F\x98\x80" "02003", 0, 0, 3},
        {"a character ends the digits", "1连1002", 1, 2, 0},
    };
    for (const UnitCase& c : cases) {
        const MacroSlot slot = DecodeMacroSlot(c.value);
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&slot);
        EXPECT_EQ(bytes[0], c.field0) << c.name;
        EXPECT_EQ(bytes[1], c.field1) << c.name;
        EXPECT_EQ(bytes[2], c.field2) << c.name;
    }
}

TEST_F(MacroFileTest, LoadMacroFile_CountOutsideTheTableNeverWritesPastIt)
{
    // The file claims 99 macros and really holds 20, more than the user limit, so an unchecked
    // loop would have data to write past the end.
    std::string text = "[Macros]\nmacroNum=99\n";
    for (int i = 0; i < 20; ++i)
        text += std::to_string(i) + "=" + EncodeMacroSlot(ExampleSlot()) + "\n";
    WriteFile(text);

    LoadMacroFile(File(), MacroTable::User);
    EXPECT_EQ(g_nMacroCount, MAX_USER_MACROS);
    EXPECT_EQ(g_nCurMacro, MAX_USER_MACROS - 1);
    // The user limit lies below the size of the table, and the slots above the limit must stay
    // untouched. The constant table may be filled to its last slot.
    EXPECT_TRUE(SameSlot(g_UserMacros[MACRO_TABLE_SLOTS - 1], MacroSlot{}));

    LoadMacroFile(File(), MacroTable::Const);
    EXPECT_EQ(g_nConstMacroCount, MACRO_TABLE_SLOTS);
    EXPECT_TRUE(SameSlot(g_ConstMacros[MACRO_TABLE_SLOTS - 1], ExampleSlot()));

    WriteFile("[Macros]\nmacroNum=-5\n0=097\n");
    LoadMacroFile(File(), MacroTable::User);
    EXPECT_EQ(g_nMacroCount, 0);

    // macroNum is read through a 3-character buffer: "123" is seen as 12.
    WriteFile("[Macros]\nmacroNum=123\n");
    LoadMacroFile(File(), MacroTable::Const);
    EXPECT_EQ(g_nConstMacroCount, 12);
}

TEST_F(MacroFileTest, LoadMacroFile_ConstTableLeavesUserTableAlone)
{
    std::filesystem::copy_file(GoldenFile, File());
    // An arbitrary selection that must survive: loading the constant table changes neither the
    // user count nor the current macro.
    g_nCurMacro = 7;
    LoadMacroFile(File(), MacroTable::Const);
    EXPECT_EQ(g_nConstMacroCount, 2);
    EXPECT_EQ(g_nMacroCount, 0);
    EXPECT_EQ(g_nCurMacro, 7);
    EXPECT_TRUE(SameSlot(g_ConstMacros[0], ExampleSlot()));
}

TEST_F(MacroFileTest, SaveMacroFile_KeysBeyondTheCountStayAndLoadIgnoresThem)
{
    g_nMacroCount = 3;
    for (int i = 0; i < 3; ++i)
        g_UserMacros[i] = ExampleSlot();
    ASSERT_TRUE(SaveMacroFile(File()));
    g_nMacroCount = 1;
    // The second save updates macroNum and key 0 in the existing file and does not rewrite it as a
    // whole, so keys 1 and 2 remain.
    ASSERT_TRUE(SaveMacroFile(File()));

    EXPECT_EQ(Key("macroNum"), "1");
    EXPECT_EQ(Key("2"), EncodeMacroSlot(ExampleSlot()));
    ResetMacroTables();
    LoadMacroFile(File(), MacroTable::User);
    EXPECT_EQ(g_nMacroCount, 1);
    EXPECT_TRUE(SameSlot(g_UserMacros[2], MacroSlot{}));
}

TEST_F(MacroFileTest, SaveMacroFile_ReportsAnUnwritableFile)
{
    g_nMacroCount = 1;
    EXPECT_FALSE(SaveMacroFile(folder / "no-such-folder" / "m.dat"));
}

TEST_F(MacroFileTest, LoadMacrosAtStart_UserFileOfTheLanguageThenConstantMacros)
{
    SetAppFolder(folder.Path());
    VER_SEL = 1;
    std::filesystem::copy_file(GoldenFile, folder / "constMacro.dat");
    TempFolder::Write(folder / "Macro_EN.dat", "[Macros]\nmacroNum=1\n0=" + EncodeMacroSlot(ExampleSlot()) + "\n");
    // The result is the number of files that could not be opened, so 0 means both were loaded.
    EXPECT_EQ(LoadMacrosAtStart(), 0);
    EXPECT_EQ(g_strMacroFile, folder / "Macro_EN.dat");
    EXPECT_EQ(g_nMacroCount, 1);
    EXPECT_EQ(g_nConstMacroCount, 2);
    EXPECT_EQ(g_ConstMacros[1].nEventCount, 10);

    // Each file that cannot be opened counts once, and the other still loads.
    std::filesystem::remove(folder / "Macro_EN.dat");
    EXPECT_EQ(LoadMacrosAtStart(), 1);
    EXPECT_EQ(g_nConstMacroCount, 2);
    std::filesystem::remove(folder / "constMacro.dat");
    EXPECT_EQ(LoadMacrosAtStart(), 2);
    // A directory in a file's place is as good as no file.
    std::filesystem::create_directory(folder / "Macro_EN.dat");
    std::filesystem::create_directory(folder / "constMacro.dat");
    EXPECT_EQ(LoadMacrosAtStart(), 2);
    // VER_SEL is a global that chooses the file name, so it is set back for tests that run later
    // in the same process.
    VER_SEL = 0;
}

} // namespace
