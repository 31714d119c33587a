// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "config/AppPaths.h"
#include "config/ProfileConfig.h"
#include "SeamsFixture.h"
#include "TempFolder.h"
#include "TestSkin.h"
#include "ui/skin/SkinEntry.h"
#include "ui/skin/SkinLayout.h"
#include "ui/UserMessages.h"
#include "UnreadableFile.h"

namespace {

// The messages in the language of the layout being read.
std::string_view MissingText() { return FileMissingText(VER_SEL != 0); }
// VER_SEL is read at the time of the call, so it must still hold the language used for the load
// when the expected text is compared.
std::string_view MalformedText() { return LayoutValueMalformedText(VER_SEL != 0); }

// Gives each test its own application folder filled with known layout files, which a test then
// removes or overwrites before loading. Main, advanced and colour areas land in the tables member,
// while warning areas, function names and control placements land in globals.
class SkinLayoutTest : public SeamsFixture {
protected:
    void SetUp() override
    {
        // The override replaces the base version, so the base set-up has to be called here by
        // hand.
        SeamsFixture::SetUp();
        // The loaders take no path, so the application folder must point at the temporary one
        // before a test loads anything.
        SetAppFolder(folder.Path());
        TestSkin::WriteLayoutFiles(folder.Path());
    }
    // The folder name selects the language: INI_EN is read for VER_SEL 1 and INI_CN for 0.
    std::filesystem::path LayoutFile(const char* lang, const char* name) const
    {
        return folder.Path() / "skins" / lang / name;
    }
    // The documented end of a layout file that cannot be read: one message, then the end.
    void ExpectMissingFileEnd()
    {
        // Must be an ASSERT because the next line indexes the first message. It leaves only this
        // helper, so the calling test still runs its later checks.
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, MissingText());
        EXPECT_EQ(host.exits, 1);
    }

    TempFolder folder;
    SkinTables tables;
};

TEST_F(SkinLayoutTest, LoadSkinLayout_FillsEveryTableFromItsLanguageFolder)
{
    // Both languages go into the same tables, so the second pass also shows that a load overwrites
    // what the earlier one left.
    for (int english : {0, 1}) {
        VER_SEL = english;
        ASSERT_TRUE(LoadSkinLayout(tables));
        for (int i = 0; i < MAIN_AREA_COUNT; ++i)
            ASSERT_EQ(tables.m_MainAreas[i], TestSkin::MainArea(i, english)) << i;
        for (int i = 0; i < ADVANCED_AREA_COUNT; ++i)
            ASSERT_EQ(tables.m_AdvancedAreas[i], TestSkin::AdvancedArea(i, english)) << i;
        for (int i = 0; i < COLOR_AREA_COUNT; ++i)
            ASSERT_EQ(tables.m_ColorAreas[i], TestSkin::ColorArea(i, english)) << i;
        for (int i = 0; i < WARNING_AREA_COUNT; ++i)
            ASSERT_EQ(g_WarningAreas[i], TestSkin::WarningArea(i, english)) << i;
        // Code 0 has no name in either language, which is why the loop below starts at 1.
        EXPECT_EQ(g_strFunctionName[0], "");
        for (int code = 1; code < FUNCTION_NAME_COUNT; ++code)
            ASSERT_EQ(g_strFunctionName[code], TestSkin::FunctionName(code, english)) << code;
        EXPECT_EQ(g_rcRepeatEdit, TestSkin::RepeatEdit());
        EXPECT_EQ(g_rcNameEdit, TestSkin::NameEdit());
        EXPECT_EQ(g_rcMacroList, TestSkin::MacroList());
        EXPECT_EQ(g_rcEventList, TestSkin::EventList());
    }
    // Checked after both loads, so neither language may have raised a message or asked for an
    // exit.
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.exits, 0);
}

TEST_F(SkinLayoutTest, VerSel_ReadsOnlyItsOwnFolderWithoutFallback)
{
    // With the Chinese folder gone, the English load must still succeed, and the later Chinese
    // load must fail instead of taking the English files that are still there.
    std::filesystem::remove_all(folder.Path() / "skins" / "INI_CN");
    VER_SEL = 1;
    EXPECT_TRUE(LoadSkinLayout(tables));
    EXPECT_EQ(tables.m_MainAreas[3].caption, "M3");
    EXPECT_EQ(host.exits, 0);

    VER_SEL = 0;
    EXPECT_FALSE(LoadMainSkin(tables));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, MissingText());
    EXPECT_EQ(host.exits, 1);
}

TEST_F(SkinLayoutTest, MissingFile_ShowsMessageOnceEndsAndStops)
{
    VER_SEL = 1;
    // Removes a file from the middle of the load order, so the test can tell the tables read
    // before it from the one after it.
    std::filesystem::remove(LayoutFile("INI_EN", "skin_advance_en.ini"));
    EXPECT_FALSE(LoadSkinLayout(tables));
    ExpectMissingFileEnd();
    // Main and colour were read before; the warning file was not reached.
    EXPECT_EQ(tables.m_ColorAreas[2], TestSkin::ColorArea(2, true));
    EXPECT_EQ(g_WarningAreas[0], SkinArea{});
}

TEST_F(SkinLayoutTest, DirectoryInPlaceOfALayoutFile_IsAMissingFile)
{
    VER_SEL = 1;
    const auto file = LayoutFile("INI_EN", "skin_main_en.ini");
    std::filesystem::remove(file);
    // The path still exists, so a loader that only tested for existence would go on and treat the
    // layout as empty.
    std::filesystem::create_directory(file);
    EXPECT_FALSE(LoadSkinLayout(tables));
    ExpectMissingFileEnd();
}

TEST_F(SkinLayoutTest, UnreadableLayoutFile_IsAMissingFile)
{
    VER_SEL = 1;
    const auto file = LayoutFile("INI_EN", "skin_main_en.ini");
    UnreadableFile::MakeUnreadable(file);
    // Starts as true so that the check below fails if the load never runs or does not report the
    // failure.
    bool loaded = true;
    // Returns false where the file can be read despite the change; the test is then skipped, since
    // it would prove nothing.
    if (!UnreadableFile::RunWhereUnreadable(file, [&] { loaded = LoadSkinLayout(tables); }))
        GTEST_SKIP() << "this file system lets the file be read";
    EXPECT_FALSE(loaded);
    ExpectMissingFileEnd();
    EXPECT_EQ(tables.m_MainAreas[25], SkinArea{}) << "nothing read from it";
}

TEST_F(SkinLayoutTest, MissingKeysAndSections_ReadAsZeroAndEmpty)
{
    VER_SEL = 1;
    // The colour file has entry 3 alone and the advanced file has no content at all. Both files
    // exist, so absent keys give zeros and empty text without the message that a missing file
    // brings.
    TempFolder::Write(LayoutFile("INI_EN", "skin_color_en.ini"), "[BUTTONPOS]\n3=a,1,2,3,4,cap,\n");
    TempFolder::Write(LayoutFile("INI_EN", "skin_advance_en.ini"), "");
    ASSERT_TRUE(LoadSkinLayout(tables));
    EXPECT_EQ(tables.m_ColorAreas[3], (SkinArea{1, 2, 3, 4, "cap"}));
    EXPECT_EQ(tables.m_ColorAreas[4], SkinArea{});
    EXPECT_EQ(tables.m_AdvancedAreas[0], SkinArea{});
    EXPECT_EQ(g_rcEventList, ControlPlacement{});
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(SkinLayoutTest, OddValues_FollowTheCuttingRule)
{
    VER_SEL = 1;
    const auto main = LayoutFile("INI_EN", "skin_main_en.ini");
    // Field 0 is the label, fields 1 to 4 the numbers and field 5 the caption. In entry 2 the four
    // commas leave field 4 empty, which converts to height 0, and field 5 starts over at "save".
    TempFolder::Write(main, "[BUTTONPOS]\n"
                            "0=save,1,2,3,4,Save,\n"    // six commas: all fields
                            "1=save,1,2,3,4,Save\n"     // five: caption lost
                            "2=save,1,2,3,4\n"          // four: height 0, caption = label
                            "3=save,1,2,3,4,Save,x,y\n" // eight: message, still used
                            "4=save,1,2,3,4,Save,x,y\n"
                            "124=late,9,9,9,9,late,\n"  // beyond the range: never read
                            "[FUN_STRING]\n7=Left, right and centre\n8=Back\n");
    // Malformed entries raise messages but do not make the load fail.
    ASSERT_TRUE(LoadMainSkin(tables));
    EXPECT_EQ(tables.m_MainAreas[0], (SkinArea{1, 2, 3, 4, "Save"}));
    EXPECT_EQ(tables.m_MainAreas[1], (SkinArea{1, 2, 3, 4, ""}));
    EXPECT_EQ(tables.m_MainAreas[2], (SkinArea{1, 2, 3, 0, "save"}));
    EXPECT_EQ(tables.m_MainAreas[3], (SkinArea{1, 2, 3, 4, "Save"}));
    EXPECT_EQ(tables.m_MainAreas[123], SkinArea{});
    // Function names are field 0: a name with commas keeps only its first part.
    EXPECT_EQ(g_strFunctionName[7], "Left");
    EXPECT_EQ(g_strFunctionName[8], "Back");
    // Once per offending entry.
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].text, MalformedText());
    EXPECT_EQ(host.messages[1].text, MalformedText());
    // Unlike a missing file, a malformed value must not end the program.
    EXPECT_EQ(host.exits, 0);
}

TEST_F(SkinLayoutTest, ReadSkinEntry_SeesAtMost259Characters)
{
    VER_SEL = 1;
    const auto file = LayoutFile("INI_EN", "skin_color_en.ini");
    // Longer than the limit by itself, so the cut falls inside the caption wherever the entry
    // starts.
    const std::string caption(300, 'c');
    TempFolder::Write(file, "[BUTTONPOS]\n0=a,1,2,3,4," + caption + ",\n");
    const auto entry = ReadSkinEntry(IniSnapshot::FromFile(file), "BUTTONPOS", 0);
    // 259 characters: "a,1,2,3,4," is 10 of them, the caption gets 249 and its comma is lost.
    EXPECT_EQ(entry.field[0], "a");
    EXPECT_EQ(entry.field[4], "4");
    // Losing the last comma leaves five, and with five commas field 5 is empty even though 249
    // characters of the caption were read.
    EXPECT_EQ(entry.field[5], "");
}

// A megabyte line (a caption, then a line with no '=' at all) costs one pass over the
// file: the values around it come out whole, the long one cut to its 259 characters
// (which lose the caption with the sixth comma).
TEST_F(SkinLayoutTest, LoadMainSkin_FileWithAMegabyteLine)
{
    VER_SEL = 1;
    // 1 << 20 is 1,048,576 characters. The text is used once as a caption and once as a line of
    // its own between entries 1 and 2, so entry 2 shows that reading recovers after both.
    const std::string huge(1 << 20, 'x');
    TempFolder::Write(LayoutFile("INI_EN", "skin_main_en.ini"),
                      "[BUTTONPOS]\n0=a,1,2,3,4,Save,\n1=b,5,6,7,8," + huge + ",\n" + huge
                          + "\n2=c,9,10,11,12,Exit,\n[FUN_STRING]\n7=Left\n");
    ASSERT_TRUE(LoadMainSkin(tables));
    EXPECT_EQ(tables.m_MainAreas[0], (SkinArea{1, 2, 3, 4, "Save"}));
    EXPECT_EQ(tables.m_MainAreas[1], (SkinArea{5, 6, 7, 8, ""}));
    EXPECT_EQ(tables.m_MainAreas[2], (SkinArea{9, 10, 11, 12, "Exit"}));
    EXPECT_EQ(g_strFunctionName[7], "Left");
    // The cut entry has five commas left, below the number that counts as malformed, so no message
    // appears.
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(SkinLayoutTest, ControlPlacements_KeepNumbersAndRectangle)
{
    VER_SEL = 0;
    TempFolder::Write(LayoutFile("INI_CN", "skin_advance.ini"),
                      "[EDIT]\n3=label,10,20,30,40,\n4=label, 5 ,6,-7,8,\n[MACRODISPLAY]\n1=l,1,1,1,1,\n");
    ASSERT_TRUE(LoadAdvancedSkin(tables));
    // The rectangle holds edges, not sizes: right is 10 + 30 = 40 and bottom is 20 + 40 = 60.
    EXPECT_EQ(g_rcRepeatEdit, (ControlPlacement{10, 20, 30, 40, {10, 20, 40, 60}}));
    // Spaces around a number are ignored and a negative width is kept as it is, so right becomes 5
    // - 7 = -2, left of the left edge.
    EXPECT_EQ(g_rcNameEdit, (ControlPlacement{5, 6, -7, 8, {5, 6, -2, 14}}));
    EXPECT_EQ(g_rcMacroList.rc, (SkinRect{1, 1, 2, 2}));
    // MACRODISPLAY has only key 1 here, so the event list placement must come out as all zeros.
    EXPECT_EQ(g_rcEventList, ControlPlacement{});
}

} // namespace
