// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include <sys/resource.h>
#include <sys/stat.h>

#include "TempFolder.h"
#include "config/IniFile.h"

namespace {

// Each test works on a file in its own temporary folder. The file does not exist until Put or a
// write creates it.
class IniFileTest : public ::testing::Test {
protected:
    // Must be declared before the path below, which is built from it; members are initialised in
    // order of declaration.
    TempFolder folder;
    std::filesystem::path file = folder / "config.ini";

    void Put(std::string_view bytes) { TempFolder::Write(file, bytes); }
    std::string Bytes() const { return TempFolder::Read(file); }
    // The buffer size is counted in UTF-16 units and includes the terminator, so 256 allows values
    // of up to 255 units.
    std::string Read(std::string_view section, std::string_view key, std::size_t buffer = 256)
    {
        return ReadIniString(file, section, key, buffer);
    }
};

// UTF-16LE bytes (with BOM unless told) of an ASCII/BMP text given as UTF-16 code units.
std::string Utf16LeFile(std::u16string_view text, bool bom = true)
{
    std::string bytes = bom ? "\xFF\xFE" : "";
    // Low byte first. A character outside the BMP arrives as two units and is written as two, in
    // the same order.
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// One read of the shared text; buffer is the size handed to the reader, one more than the units it
// may return.
struct ReadCase {
    const char* name;
    const char* section;
    const char* key;
    std::size_t buffer;
    const char* expected;
};

TEST_F(IniFileTest, ReadIniString_FindsTrimsAndTruncatesLikeTheProfileFunctions)
{
    // The text holds deliberate duplicates: K0 appears twice in [Config1], and [config1] comes
    // back as a second section with a K1 that must not be found. The last line has no line ending.
    Put("; product settings\r\n"
        "[Init]\r\n"
        "CurConfig = 3 \r\n"
        "  VER_SEL\t=\t1\r\n"
        "[Config1]\r\n"
        "K0=12345\r\n"
        "Name=鼠标设置\r\n"
        "Emoji=a😀b\r\n"
        "Empty=\r\n"
        "K0=999\r\n"
        "[config1]\r\n"
        "K1=77\r\n"
        "[Config2]\r\n"
        "K1=5");
    // In the Emoji value, "a" takes one unit and the emoji two. A buffer of 3 leaves room for two
    // units, which would cut the pair in half, so only "a" is returned; a buffer of 4 fits both
    // characters.
    const ReadCase cases[] = {
        {"blanks around the value are trimmed", "Init", "CurConfig", 5, "3"},
        {"blanks around the key are ignored", "Init", "VER_SEL", 5, "1"},
        {"names compare without case", "INIT", "curconfig", 5, "3"},
        {"a buffer of 5 gives 4 characters", "Config1", "K0", 5, "1234"},
        {"a buffer of 10 gives the whole value", "Config1", "K0", 10, "12345"},
        {"the first of two equal keys wins", "config1", "k0", 256, "12345"},
        {"a later section of the same name is not read", "Config1", "K1", 256, ""},
        {"Chinese counts one unit per character", "Config1", "Name", 3, "鼠标"},
        {"a surrogate pair is never split", "Config1", "Emoji", 3, "a"},
        {"a surrogate pair counts two units", "Config1", "Emoji", 4, "a😀"},
        {"an empty value", "Config1", "Empty", 5, ""},
        {"a buffer of 1 holds only the terminator", "Init", "CurConfig", 1, ""},
        {"a buffer of 0 holds nothing", "Init", "CurConfig", 0, ""},
        {"a missing key", "Init", "Nope", 5, ""},
        {"a missing section", "Config9", "K0", 5, ""},
        {"the last line needs no line ending", "Config2", "K1", 5, "5"},
    };
    for (const ReadCase& c : cases)
        EXPECT_EQ(Read(c.section, c.key, c.buffer), c.expected) << c.name;
}

// Reads a hand-edited file can hit, as the Windows profile functions answer them.
TEST_F(IniFileTest, ReadIniString_MatchesTheWindowsFunctionsOnHandEditedFiles)
{
    // Unlike ReadCase, each case brings its own file contents, so that one oddity cannot affect
    // another.
    struct FileCase {
        const char* name;
        std::string bytes;
        const char* section;
        const char* key;
        std::size_t buffer;
        const char* expected;
    };
    // The value is cut to the buffer before the quotes come off. "abc" in quotes with a buffer of
    // 5 keeps four units, the opening quote and abc, and with no closing quote left the opening
    // one stays. Some literals are split in two because a hex escape would otherwise take in the
    // digit 5 after it.
    const FileCase cases[] = {
        {"double quotes come off", "[S]\nK0=\"3\"\n", "S", "K0", 256, "3"},
        {"quotes around words", "[S]\nD=\"double quoted\"\n", "S", "D", 256, "double quoted"},
        {"single quotes come off", "[S]\nQ='x y'\n", "S", "Q", 256, "x y"},
        {"blanks inside the quotes stay", "[S]\nQ=\" a \"\n", "S", "Q", 256, " a "},
        {"two quotes read empty", "[S]\nQ=\"\"\n", "S", "Q", 256, ""},
        {"a lone quote stays", "[S]\nQ=\"\n", "S", "Q", 256, "\""},
        {"mixed quotes stay", "[S]\nQ=\"a'\n", "S", "Q", 256, "\"a'"},
        {"an inner quote pair stays", "[S]\nQ=a\"b\"\n", "S", "Q", 256, "a\"b\""},
        {"the cut comes first: the closing quote is gone", "[S]\nQ=\"abc\"\n", "S", "Q", 5, "\"abc"},
        {"the cut leaves a quoted value", "[S]\nQ=\"a\"bc\n", "S", "Q", 4, "a"},
        {"VT, FF, CR and 0x1A are blanks", "[S]\n\v\fK\x1A=\x1A\v 5\f\r\n", "S", "K", 256, "5"},
        {"NBSP is not a blank", "[S]\nK=\xC2\xA0" "5\n", "S", "K", 256, "\xC2\xA0" "5"},
        {"U+3000 is not a blank", "[S]\nK=5\xE3\x80\x80\n", "S", "K", 256, "5\xE3\x80\x80"},
        {"blanks around a header's name", "[\v S \x1A]\nK=1\n", "S", "K", 256, "1"},
        {"a lone CR ends a line", "[S]\rA=1\rB=2\r", "S", "B", 256, "2"},
        {"lone CRs and LFs mixed", "[S]\r\nA=1\rB=2\n[T]\rB=3", "T", "B", 256, "3"},
        {"a header runs to the last ']'", "[Se]c]\nK=1\n", "Se]c", "K", 256, "1"},
        {"text after the last ']' is ignored", "[S]junk\nK=1\n", "S", "K", 256, "1"},
        {"'[Sec' without ']' is a key line", "[S]\n[T\nK=1\n", "S", "K", 256, "1"},
        {"'[Sec' without ']' opens no section", "[S]\n[T\nK=1\n", "T", "K", 256, ""},
        {"'[Sec=v' is a key of the section", "[S]\n[T=v\n", "S", "[T", 256, "v"},
        {"keys before the first header: section \"\"", "K=1\n[S]\nK=2\n", "", "K", 256, "1"},
        {"\"[]\" after keys without a header is not read", "K=1\n[]\nJ=2\n", "", "J", 256, ""},
        {"\"[]\" is read when no key comes before it", "; top\n[]\nJ=2\n", "", "J", 256, "2"},
        {"and not in the first named section", "K=1\n[S]\nJ=2\n", "S", "K", 256, ""},
        {"no inline comments", "[S]\nK=1 ; note\n", "S", "K", 256, "1 ; note"},
    };
    for (const FileCase& c : cases) {
        Put(c.bytes);
        EXPECT_EQ(Read(c.section, c.key, c.buffer), c.expected) << c.name;
    }
}

// The file's only line ending is a lone CR, so new lines must use it too. C goes after A and
// before the blank line. B was the last line and had no ending, so it is given a CR before D is
// added.
TEST_F(IniFileTest, WriteIniString_KeepsLoneCrLinesAndAddsLinesInTheirStyle)
{
    Put("[S]\rA=1\r\r[T]\rB=2");
    ASSERT_TRUE(WriteIniString(file, "S", "A", "5"));
    ASSERT_TRUE(WriteIniString(file, "S", "C", "6"));
    ASSERT_TRUE(WriteIniString(file, "T", "D", "7"));
    EXPECT_EQ(Bytes(), "[S]\rA=5\rC=6\r\r[T]\rB=2\rD=7\r");
    EXPECT_EQ(Read("S", "C"), "6");
    EXPECT_EQ(Read("T", "B"), "2");
}

// A header with ']' inside its name and a '[' line without one are edited where a read finds them.
TEST_F(IniFileTest, WriteIniString_FindsSectionsAsTheReaderDoes)
{
    // The writer refuses the name with ']' although a read finds that section. "[T" is not a
    // header, so writing to T leaves that line alone and appends a real [T] section after a blank
    // line.
    Put("[Se]c]\nK=1\n[T\n");
    EXPECT_FALSE(WriteIniString(file, "Se]c", "K", "2")); // names with ']' are refused
    ASSERT_TRUE(WriteIniString(file, "T", "K", "3"));
    EXPECT_EQ(Bytes(), "[Se]c]\nK=1\n[T\n\n[T]\nK=3\n");
    EXPECT_EQ(Read("Se]c", "K"), "1");
    EXPECT_EQ(Read("T", "K"), "3");
}

// Names are compared without case and values without the blanks around them, so "3" equals the
// padded value in the file and there is nothing to write.
TEST_F(IniFileTest, WriteIniString_OfTheValueAKeyHoldsLeavesTheBytes)
{
    const std::string before = "[Init]\r\nCurConfig =  3   \r\n  VER_SEL\t=\t1\r\n";
    Put(before);
    // A replace links a new file into place; an untouched file keeps its inode.
    auto inode = [&] {
        struct stat st{};
        return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    const auto inodeBefore = inode();
    ASSERT_TRUE(WriteIniString(file, "init", "curconfig", "3"));
    // The order of the pairs differs from the order in the file, which must not count as a change.
    ASSERT_TRUE(WriteIniStrings(file, "Init", {{"VER_SEL", "1"}, {"CurConfig", "3"}}));
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(inode(), inodeBefore);
    // A changed value rewrites its line only.
    ASSERT_TRUE(WriteIniStrings(file, "Init", {{"VER_SEL", "1"}, {"CurConfig", "4"}}));
    // Only the line whose value changed loses its odd spacing; the VER_SEL line was part of the
    // same call and keeps its tabs.
    EXPECT_EQ(Bytes(), "[Init]\r\nCurConfig=4\r\n  VER_SEL\t=\t1\r\n");
}

// Reading must not create the file as a side effect.
TEST_F(IniFileTest, ReadIniString_MissingFileReadsEmpty)
{
    EXPECT_EQ(Read("Init", "CurConfig"), "");
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(IniFileTest, WriteIniString_UpdatesInPlaceAndKeepsEveryOtherByte)
{
    const std::string before = "; shipped with the product\r\n"
                               "[Init]\r\n"
                               "curconfig = 1   ; odd spacing\r\n"
                               "\r\n"
                               "# another comment\r\n"
                               "[Config1]\r\n"
                               "K0=1\r\n";
    Put(before);
    ASSERT_TRUE(WriteIniString(file, "INIT", "CurConfig", "4"));
    // The file's spelling of the key and the line's CRLF stay; nothing else moves.
    std::string expected = before;
    // 29 is the length of the old line without its CRLF. The text after the semicolon belongs to
    // the value, as there are no inline comments, so it goes when the value is replaced.
    expected.replace(expected.find("curconfig = 1   ; odd spacing"), 29, "curconfig=4");
    EXPECT_EQ(Bytes(), expected);
    EXPECT_EQ(Read("Init", "CurConfig"), "4");
}

// The new key goes right after K1, not just before the next header. Otherwise it would land below
// the blank line and the comment that introduces profile 2.
TEST_F(IniFileTest, WriteIniString_AppendsAfterTheSectionsLastKey)
{
    Put("[Config1]\r\nK0=1\r\nK1=2\r\n\r\n; about profile 2\r\n[Config2]\r\nK0=3\r\n");
    ASSERT_TRUE(WriteIniString(file, "Config1", "FIRE_TIME", "50"));
    EXPECT_EQ(Bytes(),
              "[Config1]\r\nK0=1\r\nK1=2\r\nFIRE_TIME=50\r\n\r\n; about profile 2\r\n[Config2]\r\nK0=3\r\n");
    ASSERT_TRUE(WriteIniString(file, "Config2", "K1", "4"));
    EXPECT_EQ(Bytes(), "[Config1]\r\nK0=1\r\nK1=2\r\nFIRE_TIME=50\r\n\r\n; about profile 2\r\n"
                       "[Config2]\r\nK0=3\r\nK1=4\r\n");
}

// With no key to follow, the new line goes directly under the header and before the blank line.
// The last line of the file still has no ending, because the edit does not touch it.
TEST_F(IniFileTest, WriteIniString_EmptySectionGetsTheKeyBelowItsHeader)
{
    Put("[Init]\n\n[Config1]\nK0=1");
    ASSERT_TRUE(WriteIniString(file, "Init", "VER_SEL", "1"));
    EXPECT_EQ(Bytes(), "[Init]\nVER_SEL=1\n\n[Config1]\nK0=1");
}

// The unfinished last line is given its line ending first; without it the new header would run on
// from "CurConfig=1". A blank line separates the sections.
TEST_F(IniFileTest, WriteIniString_CreatesSectionAtTheEnd)
{
    Put("[Init]\nCurConfig=1"); // no final line ending
    ASSERT_TRUE(WriteIniString(file, "Config6", "K0", "2"));
    EXPECT_EQ(Bytes(), "[Init]\nCurConfig=1\n\n[Config6]\nK0=2\n");
}

// The first section starts at the very top with no blank line before it. A new file has no style
// to follow and gets plain LF endings.
TEST_F(IniFileTest, WriteIniString_CreatesTheFileAsUtf8WithoutBom)
{
    ASSERT_TRUE(WriteIniString(file, "Init", "CurConfig", "0"));
    ASSERT_TRUE(WriteIniString(file, "Config0", "K0", "0"));
    EXPECT_EQ(Bytes(), "[Init]\nCurConfig=0\n\n[Config0]\nK0=0\n");
}

// The BOM has to be set aside before the first line is parsed, or "[Init]" would not begin with
// '[' and its keys would not be found. It is put back at the front on writing.
TEST_F(IniFileTest, Utf8Bom_IsReadAndKept)
{
    Put("\xEF\xBB\xBF[Init]\r\nVER_SEL=1\r\n");
    EXPECT_EQ(Read("Init", "VER_SEL"), "1");
    ASSERT_TRUE(WriteIniString(file, "Init", "CurConfig", "2"));
    EXPECT_EQ(Bytes(), "\xEF\xBB\xBF[Init]\r\nVER_SEL=1\r\nCurConfig=2\r\n");
}

// With or without a BOM, a UTF-16LE file is read as such and written back in UTF-16LE only.
TEST_F(IniFileTest, Utf16Le_IsReadAndKeptWithOrWithoutBom)
{
    for (const bool bom : {true, false}) {
        // The three writes below cover the three kinds of edit in UTF-16: replacing a value,
        // adding a key and adding a section.
        Put(Utf16LeFile(u"[Macro]\r\nName=连发宏\r\nK0=1\r\n", bom));
        EXPECT_EQ(Read("Macro", "Name"), "连发宏") << bom;
        EXPECT_EQ(Read("Macro", "Name", 3), "连发") << bom;
        ASSERT_TRUE(WriteIniString(file, "Macro", "K0", "7"));
        ASSERT_TRUE(WriteIniString(file, "Macro", "Title", "宏"));
        ASSERT_TRUE(WriteIniString(file, "Config1", "K0", "2"));
        // Comparing the whole file proves that the values passed in as UTF-8 were converted and
        // that the line endings added are two bytes per character as well.
        EXPECT_EQ(Bytes(), Utf16LeFile(u"[Macro]\r\nName=连发宏\r\nK0=7\r\nTitle=宏\r\n\r\n[Config1]\r\nK0=2\r\n", bom))
            << bom;
    }
}

// UTF-16LE that starts with more Chinese than ASCII is not recognised: it is read as what
// it looks like, and never written, so it does not end up with UTF-8 lines in it.
TEST_F(IniFileTest, NulBytesThatAreNotUtf16LeAreNeverWritten)
{
    // Without a BOM the zero high bytes of ASCII text are the clue to UTF-16LE. Here 80 Chinese
    // characters, which have no zero byte, outweigh the 23 ASCII units after them.
    std::u16string text(80, u'连');
    text += u"\r\n[Init]\r\nCurConfig=1\r\n";
    const std::string before = Utf16LeFile(text, false);
    Put(before);
    std::string reason;
    EXPECT_FALSE(WriteIniString(file, "Init", "CurConfig", "2", &reason));
    EXPECT_NE(reason.find("left untouched"), std::string::npos);
    EXPECT_EQ(Bytes(), before);
}

// A line break in the value would start a new section, '=' in a key would move the split between
// key and value, and ']' in a section name would end the header early. All three are refused and
// the file keeps its bytes.
TEST_F(IniFileTest, WriteIniString_RefusesTextThatWouldBreakTheFile)
{
    Put("[Init]\nCurConfig=1\n");
    std::string reason;
    EXPECT_FALSE(WriteIniString(file, "Init", "CurConfig", "1\n[Evil]\nx=1", &reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(WriteIniString(file, "Init", "a=b", "1"));
    EXPECT_FALSE(WriteIniString(file, "In]it", "a", "1"));
    EXPECT_EQ(Bytes(), "[Init]\nCurConfig=1\n");
}

TEST_F(IniFileTest, FailedWrite_ReportsAndLeavesTheOldFile)
{
    std::string reason;
    // The folder is missing.
    EXPECT_FALSE(WriteIniString(folder / "gone" / "config.ini", "Init", "K", "1", &reason));
    EXPECT_FALSE(reason.empty());
    // The target is a folder.
    std::filesystem::create_directory(folder / "dir.ini");
    reason.clear();
    EXPECT_FALSE(WriteIniString(folder / "dir.ini", "Init", "K", "1", &reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder / "dir.ini"));
}

// A full disk, made with the file size limit (root ignores permissions but not this):
// the new text cannot be written, the old file stays whole and no temporary is left.
TEST_F(IniFileTest, FailedWrite_OnAFullDiskLeavesTheOldFileWhole)
{
    const std::string before = "[Init]\nCurConfig=1\n";
    Put(before);
    // Twice the limit of 4096 set below, so the new text cannot fit.
    const std::string bigValue(8192, '7');

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. When it is ignored, the write beyond the limit fails
    // with an error that the code under test can report. This has to come before the limit is
    // lowered.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
    // without special rights.
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string reason;
    const bool written = WriteIniString(file, "Init", "Big", bigValue, &reason);
    // Put back before the checks, because the limit holds for the whole process, including a log
    // the test program may be writing.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(Bytes(), before);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        ++entries;
    // Only config.ini itself; a temporary file left behind would make it 2.
    EXPECT_EQ(entries, 1);
}

// Each write reads the file, changes it and replaces it. If two such writes overlapped, the later
// replacement would drop the key the other had just added.
TEST_F(IniFileTest, WriteIniStrings_TwoThreadsOnOneFileLoseNothing)
{
    Put("[Config1]\nK0=1\n");
    constexpr int kWrites = 200;
    // The results of the writes are not checked here; a failed or lost write shows up as a missing
    // key in the reads below.
    auto writer = [&](const char* key) {
        for (int i = 0; i < kWrites; ++i)
            WriteIniString(file, "Config1", std::string(key) + std::to_string(i), std::to_string(i));
    };
    std::thread a(writer, "DPI_LEVEL_");
    // The second thread reaches the same file through another spelling of its path.
    std::thread b([&] {
        // The lock has to belong to the file and not to the text of its path, as "/./config.ini"
        // names the same file. The section is spelled in lower case as well, and its keys must
        // still join [Config1].
        for (int i = 0; i < kWrites; ++i)
            WriteIniString(folder.Path() / "." / "config.ini", "config1",
                           "USB_SPEED_" + std::to_string(i), std::to_string(i));
    });
    a.join();
    b.join();
    for (int i = 0; i < kWrites; ++i) {
        EXPECT_EQ(Read("Config1", "DPI_LEVEL_" + std::to_string(i)), std::to_string(i));
        EXPECT_EQ(Read("Config1", "USB_SPEED_" + std::to_string(i)), std::to_string(i));
    }
    EXPECT_EQ(Read("Config1", "K0"), "1");
}

TEST_F(IniFileTest, WriteIniStrings_ValuesTakenUnderTheLock_AWriteMadeMeanwhileLandsAfterThem)
{
    // A whole-profile save reads the shared record while the mouse switches its DPI level
    // and the player saves the new one: the player's write must not land in between.
    Put("[Config1]\nDPI_LEVEL=0\nK0=1\n");
    // Declared outside the callback so that it can be joined after the save. Joining inside would
    // never end, since the player waits for the lock the save is holding.
    std::thread player;
    ASSERT_TRUE(WriteIniStrings(file, "Config1", [&] {
        // The record still holds level 0, taken before the player saves level 2.
        const std::vector<std::pair<std::string, std::string>> record{{"DPI_LEVEL", "0"}, {"K0", "5"}};
        player = std::thread([&] { WriteIniString(file, "Config1", "DPI_LEVEL", "2"); });
        // Gives the player time to reach its write. Without the lock that write would land now,
        // and the save would then overwrite it with the old level 0.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return record;
    }));
    player.join();
    // Level 2 proves the order: the save wrote its 0 first and the player's write came after it.
    EXPECT_EQ(Read("Config1", "DPI_LEVEL"), "2");
    EXPECT_EQ(Read("Config1", "K0"), "5");
}

// K1 is replaced where it stands, while K0 and K2 are added after it in the order given, so the
// file ends up with K1, K0, K2.
TEST_F(IniFileTest, WriteIniStrings_WritesSeveralKeysAtOnce)
{
    Put("[Config1]\r\nK1=9\r\n");
    ASSERT_TRUE(WriteIniStrings(file, "Config1", {{"K0", "1"}, {"K1", "2"}, {"K2", "3"}}));
    EXPECT_EQ(Bytes(), "[Config1]\r\nK1=2\r\nK0=1\r\nK2=3\r\n");
}

} // namespace
