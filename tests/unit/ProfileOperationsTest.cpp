// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "config/AppPaths.h"
#include "config/ConfigRules.h"
#include "config/ConfigStore.h"
#include "config/FunctionCodes.h"
#include "config/IniFile.h"
#include "device/ApplyConfiguration.h"
#include "device/FeatureReports.h"
#include "macros/MacroEdit.h"
#include "macros/MacroFile.h"
#include "macros/MacroSlot.h"
#include "seams/Seams.h"
#include "RecordingHost.h"
#include "RecordingMainWindow.h"
#include "ScratchInstall.h"
#include "TestSkin.h"
#include "ui/profiles/ProfileOperations.h"
#include "ui/skin/SkinLayout.h"

namespace {

// Runs the profile operations against a scratch install folder, a recording mouse and a recording
// main window, then checks what each one changed and what it left alone. The operations work on
// globals: g_Config holds the record being edited, CurConfig the selected profile and VER_SEL the
// language. A test therefore sets these first, calls the operation, and compares the globals, the
// settings files, the reports the mouse received and the notes the window kept. Helpers that
// borrow a global put it back, so that computing an expected value does not disturb the result
// under test.
class ProfileOperationsTest : public ::testing::Test {
protected:
    ScratchInstall install;
    RecordingMainWindow window;

    // SetBuiltInDefaults fills the global record, so the record is borrowed and put back. The
    // caller chooses MACRO_MODE2 because it has to be in place before the defaults are filled in:
    // the restore test sets 1 and then expects profile 1 to be Defaults(1).
    static ProfileConfig Defaults(int32_t macroMode2)
    {
        const ProfileConfig saved = g_Config;
        g_Config.MACRO_MODE2 = macroMode2;
        SetBuiltInDefaults();
        const ProfileConfig defaults = g_Config;
        g_Config = saved;
        return defaults;
    }
    // The reports an apply of this record sends from a fresh report buffer.
    std::vector<std::vector<uint8_t>> ReportsOfApplying(const ProfileConfig& record)
    {
        // This clears the mouse's recorded reports, so a caller must copy the ones it wants to
        // compare beforehand. Only g_Config is put back. The apply also writes to the config file,
        // so checks on that file belong before this call.
        const ProfileConfig saved = g_Config;
        install.mouse.ClearReports();
        // Bytes left in the buffer by an earlier apply would otherwise show up in the expected
        // reports.
        ResetFeatureReport();
        SetRecord(record);
        ApplyConfiguration();
        g_Config = saved;
        return install.mouse.ReportBytes();
    }
    void WriteUserMacroFile(const std::filesystem::path& file, const std::u16string& name)
    {
        // The tables are emptied before and after the save. The file then holds exactly one macro,
        // and a test that later finds this name in memory knows it was loaded from the file.
        // Macros loaded earlier are lost, so call this before loading any.
        ResetMacroTables();
        SetMacroName(0, name);
        g_nMacroCount = 1;
        SaveMacroFile(file);
        ResetMacroTables();
    }
    static std::filesystem::path SkinLayoutPathFor(bool english, SkinLayoutFile which)
    {
        // SkinLayoutPath chooses the language by VER_SEL, so the global is switched for the one
        // call and restored. The test can then name the English file while the program is still in
        // Chinese.
        const int32_t saved = VER_SEL;
        VER_SEL = english ? 1 : 0;
        auto path = SkinLayoutPath(which);
        VER_SEL = saved;
        return path;
    }
    static std::u16string LoadedMacroName(const std::filesystem::path& file)
    {
        // Replaces whatever the user table held. An empty or unloaded table gives an empty name,
        // so slot 0 is not read when the count is 0.
        LoadMacroFile(file, MacroTable::User);
        return g_nMacroCount > 0 ? MacroName(0) : u"";
    }
};

// The parameter is the language: true for English, false for Chinese.
class RestoreDefaultsTest : public ProfileOperationsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RestoreDefaultsTest, ResetsAllProfilesAndMacrosThenAppliesTheCurrentOne)
{
    const bool english = GetParam();
    VER_SEL = english ? 1 : 0;
    // A profile other than the first, so that a reset which fell back to profile 1 would be
    // noticed.
    CurConfig = 3;
    // This one field outlives the reset in profile 1, which is why the check below expects
    // Defaults(1) and not Defaults(0).
    g_Config.MACRO_MODE2 = 1;
    g_Config.FIRE_TIME = 299; // an unapplied edit that the reset throws away
    WriteUserMacroFile(UserMacroPath(), u"Mine");

    RestoreDefaults(window);
    // Copied at once, because ReportsOfApplying at the end of the test clears the recorder.
    const auto sent = install.mouse.ReportBytes();

    const auto file = install.ConfigFile();
    EXPECT_EQ(ScratchInstall::ReadSection(file, 1), Defaults(1)) << "profile 1 holds the built-in defaults";
    for (int n = 2; n <= 4; ++n)
        EXPECT_EQ(ScratchInstall::ReadSection(file, n), ScratchInstall::Preset(n)) << "profile " << n;
    // Profile 5 is the one preset here that depends on the language, so it is checked apart from 2
    // to 4.
    EXPECT_EQ(ScratchInstall::ReadSection(file, 5), ScratchInstall::Preset(5, english))
        << "profile 5 holds CfgReset_EN5 in English and CfgReset5 in Chinese";

    EXPECT_EQ(CurConfig, 3);
    EXPECT_EQ(g_Config, ScratchInstall::Preset(3)) << "the record is the freshly written Config3";
    EXPECT_EQ(ScratchInstall::ReadSection(file, PROFILE_APPLIED), ScratchInstall::Preset(3));
    EXPECT_EQ(ReadCurConfig(file), 3);

    EXPECT_EQ(LoadedMacroName(UserMacroPath()), ScratchInstall::DefaultMacroName(english))
        << "the user's own macros are replaced by the language's defaults";
    EXPECT_TRUE(window.Has("macros"));

    // The count is fixed first, so that two equally empty or equally short lists cannot pass the
    // comparison below.
    ASSERT_EQ(sent.size(), 13u);
    EXPECT_EQ(sent, ReportsOfApplying(ScratchInstall::Preset(3))) << "the mouse receives Config3";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, RestoreDefaultsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "English" : "Chinese"; });

namespace {

// What a missing section reads as: nothing but the left click and the first DPI level,
// which the program always keeps.
ProfileConfig EmptyProfile()
{
    ProfileConfig empty{};
    empty.K[0] = 1;
    empty.DPI_SET_EN[0] = 1;
    return empty;
}

} // namespace

TEST_F(ProfileOperationsTest, RestoreDefaults_MissingPresetSavesAnEmptyProfileThatStillClicks)
{
    // Overwrites the whole file, leaving no preset section for the restore to read.
    TempFolder::Write(install.ConfigFile(), "[Init]\nCurConfig=1\n");
    CurConfig = 1;

    RestoreDefaults(window);

    EXPECT_EQ(ScratchInstall::ReadSection(install.ConfigFile(), 4), EmptyProfile());
    // A section that was never written would also read as EmptyProfile. The raw text "0" shows
    // that the key really was saved, since a missing key gives an empty string.
    EXPECT_EQ(ReadIniString(install.ConfigFile(), "Config4", "FIRE_TIME", 5), "0");
}

TEST_F(ProfileOperationsTest, SelectProfile_LoadsWithoutWritingOrSending)
{
    // The file says profile 1 and holds a section for profile 4 only, so the record can match
    // Preset(4) only if that section was loaded.
    TempFolder::Write(install.ConfigFile(),
                      "[Init]\nCurConfig=1\n" + ScratchInstall::SectionText("Config4", ScratchInstall::Preset(4)));
    const std::string before = TempFolder::Read(install.ConfigFile());
    CurConfig = 1;

    SelectProfile(4, window);

    EXPECT_EQ(CurConfig, 4);
    EXPECT_EQ(g_Config, ScratchInstall::Preset(4));
    EXPECT_EQ(TempFolder::Read(install.ConfigFile()), before) << "CurConfig reaches the file only with an apply";
    EXPECT_EQ(install.mouse.ReportCount(), 0u);
    EXPECT_TRUE(window.Has("repaint"));
}

TEST_F(ProfileOperationsTest, RevertToApplied_AfterSelectingAnotherProfileKeepsCurConfigAndTheMouseDpiLevel)
{
    const ProfileConfig applied = ScratchInstall::Preset(2);
    CurConfig = 1;
    SetRecord(applied);
    // Leaves Preset(2) in the file as the applied record, with CurConfig=1 beside it. The revert
    // later reads from there.
    ApplyConfiguration();
    const std::string selected = ScratchInstall::SectionText("Config3", ScratchInstall::Preset(3));
    // Appended after the apply, so the applied section stays as it was and profile 3 becomes
    // selectable.
    TempFolder::Write(install.ConfigFile(), TempFolder::Read(install.ConfigFile()) + selected);
    SelectProfile(3, window);
    g_Config.FIRE_TIME = 7;  // an unapplied edit
    g_Config.DPI_LEVEL = 3;  // the mouse switched its level meanwhile
    // The apply above has already sent reports; without clearing them the final count of 0 could
    // not hold.
    install.mouse.ClearReports();

    RevertToApplied();

    // Everything comes back from the applied record except the DPI level, which follows the mouse.
    // FIRE_TIME=7 is dropped, while DPI_LEVEL=3 stays in memory and is also written to Config6.
    ProfileConfig expected = applied;
    expected.DPI_LEVEL = 3;
    EXPECT_EQ(CurConfig, 3);
    EXPECT_EQ(g_Config, expected);
    EXPECT_EQ(ReadIniString(install.ConfigFile(), "Config6", "DPI_LEVEL", 5), "3");
    // The two numbers differ on purpose: 3 is selected in memory, while the file keeps 1, the
    // profile that was last applied.
    EXPECT_EQ(ReadCurConfig(install.ConfigFile()), 1);
    EXPECT_EQ(install.mouse.ReportCount(), 0u);
}

TEST_F(ProfileOperationsTest, Export_WritesConfig7OfANewFileStartingInTheAppFolder)
{
    SetRecord(ScratchInstall::Preset(4));
    const auto target = install.Folder() / "mine.ini";
    // The fake dialog hands out these paths instead of asking. With the list left empty it acts as
    // if the user had cancelled.
    window.dialogs.answers = {target};

    ExportProfile(window.dialogs, window);

    EXPECT_EQ(window.dialogs.startFolders, std::vector{install.Folder()});
    EXPECT_EQ(ScratchInstall::ReadSection(target, PROFILE_EXCHANGE), ScratchInstall::Preset(4));
    EXPECT_EQ(TempFolder::Read(target), ScratchInstall::SectionText("Config7", ScratchInstall::Preset(4)))
        << "one section, every key in the file's order";
    EXPECT_TRUE(window.Has("repaint"));
}

TEST_F(ProfileOperationsTest, Export_IntoConfigIniAddsConfig7AndKeepsTheRest)
{
    const std::string before = TempFolder::Read(install.ConfigFile());
    SetRecord(ScratchInstall::Preset(2));
    window.dialogs.answers = {install.ConfigFile()};

    ExportProfile(window.dialogs, window);

    const std::string after = TempFolder::Read(install.ConfigFile());
    // The old text must be an unchanged prefix of the new one, so the section is added at the end
    // and nothing before it is reordered or reformatted.
    EXPECT_EQ(after.substr(0, before.size()), before);
    EXPECT_EQ(ScratchInstall::ReadSection(install.ConfigFile(), PROFILE_EXCHANGE), ScratchInstall::Preset(2));
}

TEST_F(ProfileOperationsTest, ExportAndImport_CancelledDialogChangesNothing)
{
    SetRecord(ScratchInstall::Preset(3));
    // The empty braces become a default directory_iterator, which is the end of any listing.
    // Iterating uses the iterator up, so the second count opens a new one.
    const auto files = std::distance(std::filesystem::directory_iterator(install.Folder()), {});

    ExportProfile(window.dialogs, window);
    ImportProfile(window.dialogs, window);

    // Each dialog was really shown once; otherwise an operation that did nothing at all would pass
    // as well.
    EXPECT_EQ(window.dialogs.saveAsks, 1);
    EXPECT_EQ(window.dialogs.openAsks, 1);
    EXPECT_EQ(g_Config, ScratchInstall::Preset(3));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(install.Folder()), {}), files);
}

TEST_F(ProfileOperationsTest, Import_ReadsConfig7WithoutSavingOrSending)
{
    ProfileConfig exchanged = ScratchInstall::Preset(5);
    exchanged.K[2] = FUNC_RUN_CALC; // no menu offers 39 and 40, but an import keeps them
    exchanged.K[3] = FUNC_RUN_CMD;
    const auto source = install.Folder() / "friend.ini";
    TempFolder::Write(source, ScratchInstall::SectionText("Config7", exchanged));
    const std::string config = TempFolder::Read(install.ConfigFile());
    // Differs from the imported preset's number, so the check below shows that an import replaces
    // the record but not the selection.
    CurConfig = 2;
    window.dialogs.answers = {source};

    ImportProfile(window.dialogs, window);

    EXPECT_EQ(g_Config, exchanged);
    EXPECT_EQ(CurConfig, 2);
    EXPECT_EQ(TempFolder::Read(install.ConfigFile()), config);
    EXPECT_EQ(install.mouse.ReportCount(), 0u);
}

TEST_F(ProfileOperationsTest, Import_FileWithoutConfig7GivesAnEmptyRecordThatStillClicks)
{
    const auto source = install.Folder() / "other.ini";
    // The only section has another name. Import must not take it in place of Config7.
    TempFolder::Write(source, ScratchInstall::SectionText("Config1", ScratchInstall::Preset(2)));
    // Starts from a filled record, so the result shows that the old values are replaced and not
    // merely kept.
    SetRecord(ScratchInstall::Preset(3));
    window.dialogs.answers = {source};

    ImportProfile(window.dialogs, window);

    EXPECT_EQ(g_Config, EmptyProfile());
}

TEST_F(ProfileOperationsTest, Import_HostileFileGivesAnInRangeRecord)
{
    const auto source = install.Folder() / "hostile.ini";
    // Mixes negative numbers, numbers far too large, text, and 2147483648, which is one more than
    // an int32_t can hold. Keys left out, such as DPI_SET_EN1, go through the missing-key path.
    TempFolder::Write(source, "[Config7]\nK0=-999\nK1=9999\nK2=53\nK3=x\nK4=-1\nK5=12345\n"
                              "DPI_LEVEL=-3\nWHEEL_STATUS=77\nMACRO_MODE2=-5\n"
                              "DPI_SET0=999999999\nDPI_SET_EN0=-4\nDPI_SET1=-1\nDPI_SET2=12\nDPI_SET3=2147483648\n"
                              "LED_STATUS=4\nDPI_SPEED=-1\nWHEEL_SPEED=300\nUSB_SPEED=9\nFIRE_TIME=-9999\n");
    window.dialogs.answers = {source};

    ImportProfile(window.dialogs, window);

    // The checks ask for the allowed range and not for a particular replacement value, so clamping
    // and falling back to a default are both acceptable.
    const ProfileConfig& c = g_Config;
    for (int i = 0; i < BUTTON_COUNT; ++i)
        EXPECT_TRUE(c.K[i] >= 0 && c.K[i] <= FUNCTION_CODE_MAX) << "K" << i << " = " << c.K[i];
    // The level serves as an index into the DPI arrays, so a value outside this range would reach
    // past their end.
    EXPECT_TRUE(c.DPI_LEVEL >= 0 && c.DPI_LEVEL < DPI_LEVEL_COUNT);
    EXPECT_TRUE(c.WHEEL_STATUS == 0 || c.WHEEL_STATUS == 1);
    EXPECT_TRUE(c.MACRO_MODE2 == 0 || c.MACRO_MODE2 == 1);
    for (int i = 0; i < DPI_LEVEL_COUNT; ++i) {
        EXPECT_LT(c.DPI_SET[i], DPI_STEP_COUNT) << "DPI_SET" << i;
        EXPECT_LE(c.DPI_SET_EN[i], 1) << "DPI_SET_EN" << i;
    }
    EXPECT_LE(c.LED_STATUS, 3);
    EXPECT_LE(c.DPI_SPEED, 9);
    EXPECT_LE(c.WHEEL_SPEED, 9);
    EXPECT_LE(c.USB_SPEED, 3);
    EXPECT_TRUE(c.FIRE_TIME >= 0 && c.FIRE_TIME <= FIRE_TIME_MAX);
}

TEST_F(ProfileOperationsTest, SwitchLanguage_RoundTripChangesLanguageAndMacrosOnly)
{
    // The two files hold different names, and writing them leaves the tables empty. The name found
    // after a switch therefore tells which file was loaded.
    WriteUserMacroFile(install.Folder() / "Macro_CN.dat", u"中文宏");
    WriteUserMacroFile(install.Folder() / "Macro_EN.dat", u"English macro");
    CurConfig = 2;
    SetRecord(ScratchInstall::Preset(2));

    SwitchLanguage(true, window);

    EXPECT_EQ(VER_SEL, 1);
    // One entry is sampled from each table. The expected value depends on index and language, so a
    // table still holding the other language fails.
    EXPECT_EQ(window.skin.m_MainAreas[17], TestSkin::MainArea(17, true));
    EXPECT_EQ(window.skin.m_ColorAreas[2], TestSkin::ColorArea(2, true));
    EXPECT_EQ(window.skin.m_AdvancedAreas[33], TestSkin::AdvancedArea(33, true));
    EXPECT_EQ(g_WarningAreas[1], TestSkin::WarningArea(1, true));
    EXPECT_EQ(ReadIniString(install.ConfigFile(), "Init", "VER_SEL", 5), "1");
    EXPECT_EQ(g_strMacroFile, install.Folder() / "Macro_EN.dat");
    EXPECT_EQ(MacroName(0), u"English macro");
    EXPECT_TRUE(window.Has("language"));
    EXPECT_TRUE(window.Has("macros"));

    SwitchLanguage(false, window);

    EXPECT_EQ(VER_SEL, 0);
    EXPECT_EQ(window.skin.m_MainAreas[17], TestSkin::MainArea(17, false));
    EXPECT_EQ(g_strFunctionName[7], TestSkin::FunctionName(7, false));
    EXPECT_EQ(ReadIniString(install.ConfigFile(), "Init", "VER_SEL", 5), "0");
    EXPECT_EQ(g_strMacroFile, install.Folder() / "Macro_CN.dat");
    EXPECT_EQ(MacroName(0), u"中文宏");
    // One notification per switch, two for the round trip.
    EXPECT_EQ(window.Count("language"), 2);

    EXPECT_EQ(CurConfig, 2);
    EXPECT_EQ(g_Config, ScratchInstall::Preset(2));
    EXPECT_EQ(install.mouse.ReportCount(), 0u);
}

// A host that notes whether the window had followed the new language when a message
// came: the box's title and buttons are the window's, and must speak it too.
struct LanguageAtMessageHost : RecordingHost {
    explicit LanguageAtMessageHost(const RecordingMainWindow& shown) : window(shown) {}
    void ShowMessage(const std::string& text, const std::string& caption) override
    {
        // Noted before the base class records the message, so entry i here belongs to message i.
        windowFollowed.push_back(window.Has("language"));
        RecordingHost::ShowMessage(text, caption);
    }
    // Refers to the test's own window, which must outlive this host.
    const RecordingMainWindow& window;
    std::vector<bool> windowFollowed;
};

TEST_F(ProfileOperationsTest, SwitchLanguage_MissingMacroFileTellsTheUserAndLeavesNoMacros)
{
    WriteUserMacroFile(install.Folder() / "Macro_CN.dat", u"中文宏");
    // Loads a macro first, so that the count of 0 at the end shows the old language's macros were
    // dropped.
    LoadMacroFile(install.Folder() / "Macro_CN.dat", MacroTable::User);
    LanguageAtMessageHost host(window);
    TheSeams().host = &host;

    SwitchLanguage(true, window); // there is no Macro_EN.dat

    // The seam holds a plain pointer to a local object. It must be put back before that object
    // goes out of scope, and before the ASSERT below, which leaves the function when it fails.
    TheSeams().host = &install.host;
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Configuration file not found") << "in the language switched to";
    EXPECT_EQ(host.windowFollowed, std::vector<bool>{true}) << "the box's buttons too";
    EXPECT_EQ(g_nMacroCount, 0);
    EXPECT_TRUE(window.Has("macros"));
    EXPECT_EQ(install.host.exits, 0);
}

TEST_F(ProfileOperationsTest, SwitchLanguage_MissingLayoutFileEndsTheProgramThere)
{
    // Removes one layout file and leaves the others in place, so the switch starts normally and
    // fails partway.
    std::filesystem::remove(SkinLayoutPathFor(true, SkinLayoutFile::Advanced));
    // This file is present, so a macro count of 0 can only mean that the switch stopped before
    // loading it.
    WriteUserMacroFile(install.Folder() / "Macro_EN.dat", u"English macro");

    LanguageAtMessageHost host(window);
    TheSeams().host = &host;

    SwitchLanguage(true, window);

    TheSeams().host = &install.host;
    // The fake host counts the exit and returns, so SwitchLanguage has to stop by itself
    // afterwards.
    EXPECT_EQ(host.exits, 1);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Configuration file not found");
    EXPECT_EQ(host.windowFollowed, std::vector<bool>{true}) << "the box's buttons too";
    EXPECT_EQ(g_nMacroCount, 0) << "nothing after the missing file is loaded";
}

} // namespace
