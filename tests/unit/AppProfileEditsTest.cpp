// SPDX-License-Identifier: GPL-2.0-or-later
// The dialog's rules: only the user's own changes reach the file, and the ids it offers
// from the running windows.
#include <gtest/gtest.h>

#include "config/IniFile.h"
#include "ui/appprofiles/AppProfileEdits.h"
#include "ui/appprofiles/AppProfilesDialogTexts.h"
#include "TempFolder.h"

namespace {

// Save applies the recorded edits to the file as it is at that moment and does not write back the
// list read at the start. A row the user never touched therefore cannot undo what another program
// wrote meanwhile.
TEST(AppProfileEditsTest, Save_WritesOnlyWhatTheUserChanged_AChangeMadeMeanwhileStays)
{
    TempFolder folder;
    const auto file = folder / "config.ini";
    TempFolder::Write(file, "[Init]\nCurConfig=1\n[AppProfiles]\nkept=2\nchanged=3\ngone=4\nelsewhere=5\n");
    AppProfileEdits edits(ReadAppProfiles(file));
    // Rows are numbered in file order from 0: kept, changed, gone, elsewhere.
    edits.SetProfile(1, 1);                       // changed → 1
    // The rows behind a removed one move up: elsewhere goes from 3 to 2, which is why the next Add
    // returns 3.
    edits.Remove(2);                              // gone
    // Blanks around the id are cut off, as the saved line new.exe=5 shows.
    EXPECT_EQ(edits.Add(" new.exe "), 3);         // new row, profile 1
    edits.SetProfile(3, 5);
    EXPECT_EQ(edits.Add("KEPT"), 0) << "an id already there is its row";
    // An equals sign would end the key early in an ini line, so such an id could not be read back
    // as written.
    EXPECT_EQ(edits.Add("a=b"), -1);
    EXPECT_EQ(edits.Add(""), -1);
    ASSERT_EQ(edits.Rules().size(), 4u);

    // `orbax --app-profile` while the dialog is open.
    ASSERT_TRUE(WriteIniString(file, "AppProfiles", "elsewhere", "1"));
    ASSERT_TRUE(WriteIniString(file, "AppProfiles", "cli.exe", "2"));

    std::string reason;
    ASSERT_TRUE(edits.Save(file, &reason)) << reason;
    // cli.exe stands before new.exe because it was already in the file when Save appended the new
    // row.
    EXPECT_EQ(TempFolder::Read(file),
              "[Init]\nCurConfig=1\n[AppProfiles]\nkept=2\nchanged=1\nelsewhere=1\ncli.exe=2\nnew.exe=5\n");
    EXPECT_TRUE(edits.Save(file, &reason)) << "a second save finds nothing to remove twice: " << reason;
}

TEST(AppProfileEditsTest, Save_AFileThatCannotBeWrittenSaysWhy)
{
    TempFolder folder;
    const auto file = folder / "config.ini";
    // Opening the link for writing fails because its target folder does not exist. Unlike a
    // removed write permission, this stops root as well.
    std::filesystem::create_symlink(folder / "nowhere" / "config.ini", file); // a link to nothing
    AppProfileEdits edits(std::vector<AppProfileRule>{});
    edits.Add("game.exe");
    std::string reason;
    EXPECT_FALSE(edits.Save(file, &reason));
    EXPECT_FALSE(reason.empty());
}

// Names are compared without case and the first spelling met is kept: Navigator from the fourth
// window wins over navigator from the fifth. The order ignores case too, or the capital N would
// sort before firefox. Ids that Add would refuse are left out, so the dialog offers none it cannot
// store.
TEST(AppProfileEditsTest, AppIdCandidates_EveryNameOnceWhateverItsCase_Sorted)
{
    const std::vector<FocusedWindow> windows = {
        {"xterm", "XTerm", ""},         {"game.exe", "steam_app_42", ""}, {"", "", "org.gnome.Terminal"},
        {"Navigator", "firefox", ""},   {"navigator", "Firefox", ""},     {" padded ", "", ""},
        {"a=b", "", ""},                {}, // no window
        {"bad\xFF\xFEid", "", ""}, // a WM_CLASS that is not UTF-8 could never be a rule's
    };
    EXPECT_EQ(AppIdCandidates(windows), (std::vector<std::string>{"firefox", "game.exe", "Navigator",
                                                                  "org.gnome.Terminal", "padded", "steam_app_42",
                                                                  "xterm"}));
}

TEST(AppProfileEditsTest, Add_RefusesAnIdThatIsNotUtf8)
{
    AppProfileEdits edits({});
    EXPECT_EQ(edits.Add("bad\xFF\xFEid"), -1);
    EXPECT_TRUE(edits.Rules().empty());
    // Row 0 shows that the refused id took no row. The two bytes C3 A4 are one valid UTF-8
    // character, so letters outside ASCII are accepted.
    EXPECT_EQ(edits.Add("spiel\xC3\xA4"), 0);
}

// The dialog says why, in the window's language.
TEST(AppProfileEditsTest, BadAppIdText_NamesAnIdThatIsNotUtf8InBothLanguages)
{
    EXPECT_EQ(BadAppIdText(true, "bad\xFF\xFEid"), "Not added: the application id is not valid UTF-8 text.");
    EXPECT_EQ(BadAppIdText(false, "bad\xFF\xFEid"), "未添加：应用程序标识不是有效的 UTF-8 文本。");
    // An empty text means there is nothing wrong with the id.
    EXPECT_EQ(BadAppIdText(true, "spiel\xC3\xA4"), "");
}

} // namespace
