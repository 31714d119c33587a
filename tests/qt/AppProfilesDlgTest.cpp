// SPDX-License-Identifier: GPL-2.0-or-later
// The "Application profiles" dialog, offscreen: add (typed or a running window's id),
// change a row's profile, remove, OK writes only the rules, Cancel writes nothing, a
// bad id is refused, a file that cannot be written is said; and the --app-profile
// command line that edits the same rules. The error line reads on light and dark themes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "config/ProfileConfig.h"
#include "config/SaveReports.h"
#include "TempFolder.h"
#include "TestApplication.h"
#include "ui/appprofiles/AppProfilesDialogTexts.h"
#include "ui/appprofiles/qt/AppProfilesDlg.h"
#include "ui/look/TextContrast.h"

namespace {

// Everything that stands before the rules in the test file. It is one constant so that a test can
// compare the whole file and see that these bytes come back unchanged.
const std::string OTHER_SECTIONS = "[Init]\nCurConfig=2\nVER_SEL=1\n[Config1]\nK0=1\n";

// Each test starts from a file with two rules, Game.exe=3 in row 0 and notes=2 in row 1; the row
// numbers used in the tests count from there.
class AppProfilesDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget is built.
        EnsureApplication();
        VER_SEL = 1;
        TempFolder::Write(file, OTHER_SECTIONS + "[AppProfiles]\nGame.exe=3\nnotes=2\n");
    }
    // VER_SEL is a global, so it goes back to 0 for the tests that run after this one in the same
    // process.
    void TearDown() override { VER_SEL = 0; }

    // Shows the dialog with show() and not exec(), so the call returns and the test itself can
    // press the buttons. The caller owns the dialog.
    std::unique_ptr<CAppProfilesDlg> Open(const std::vector<std::string>& candidates = {"firefox", "xterm"})
    {
        auto dialog = std::make_unique<CAppProfilesDlg>(file, candidates, nullptr);
        dialog->show();
        return dialog;
    }
    // Finds a control by its object name, so renaming one in the dialog breaks these tests. EXPECT
    // is used because ASSERT cannot stand in a function that returns a value.
    template <class T>
    static T* Child(QDialog& dialog, const char* name)
    {
        T* child = dialog.findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // Reads the table as the user sees it, one "id=profile" string a row. The profile is the data
    // of the combo box's current entry, not its index or its text.
    static QStringList Rows(QDialog& dialog)
    {
        auto* rules = Child<QTableWidget>(dialog, "rules");
        QStringList rows;
        for (int r = 0; r < rules->rowCount(); ++r)
            rows << rules->item(r, 0)->text() + '='
                        + QString::number(static_cast<QComboBox*>(rules->cellWidget(r, 1))->currentData().toInt());
        return rows;
    }
    // Works on the line edit inside the combo box, so it needs no focus. The box is cleared first,
    // as keyClicks adds to the text already there; an empty id therefore presses Add on an empty
    // box.
    static void Type(QDialog& dialog, const QString& id)
    {
        auto* box = Child<QComboBox>(dialog, "appId");
        box->lineEdit()->clear();
        QTest::keyClicks(box->lineEdit(), id);
        QTest::mouseClick(Child<QPushButton>(dialog, "add"), Qt::LeftButton);
    }
    // Profiles count from 1 and combo entries from 0, so profile 5 is entry 4.
    static void ChooseProfile(QDialog& dialog, int row, int profile)
    {
        auto* rules = Child<QTableWidget>(dialog, "rules");
        static_cast<QComboBox*>(rules->cellWidget(row, 1))->setCurrentIndex(profile - 1);
    }

    // Must stay above the path: members are initialised in the order of declaration, and the path
    // is built from the folder.
    TempFolder folder;
    std::filesystem::path file = folder / "config.ini";
};

// Ids are added with profile 1. Row 3 (steam_app_570) then goes to 5 and row 0 to 4; removing row
// 1 (notes) moves xterm from row 2 to row 1, where it gets 2.
TEST_F(AppProfilesDlgTest, AddChangeRemoveThenOk_WritesTheRulesAndNothingElse)
{
    auto dialog = Open();
    EXPECT_EQ(Rows(*dialog), (QStringList{"Game.exe=3", "notes=2"}));
    auto* box = Child<QComboBox>(*dialog, "appId");
    ASSERT_EQ(box->count(), 2) << "the running windows are offered";
    box->setCurrentIndex(1); // xterm
    QTest::mouseClick(Child<QPushButton>(*dialog, "add"), Qt::LeftButton);
    Type(*dialog, "steam_app_570");
    EXPECT_EQ(Rows(*dialog), (QStringList{"Game.exe=3", "notes=2", "xterm=1", "steam_app_570=1"}));
    ChooseProfile(*dialog, 3, 5);
    ChooseProfile(*dialog, 0, 4);
    auto* rules = Child<QTableWidget>(*dialog, "rules");
    rules->selectRow(1);
    QTest::mouseClick(Child<QPushButton>(*dialog, "remove"), Qt::LeftButton);
    // The row number has changed since this combo box was made. A change stored under the old
    // number 2 would land on steam_app_570 instead.
    ChooseProfile(*dialog, 1, 2); // xterm, moved up a row
    EXPECT_EQ(Rows(*dialog), (QStringList{"Game.exe=4", "xterm=2", "steam_app_570=5"}));
    EXPECT_EQ(TempFolder::Read(file), OTHER_SECTIONS + "[AppProfiles]\nGame.exe=3\nnotes=2\n") << "nothing before OK";

    QTest::mouseClick(Child<QPushButton>(*dialog, "ok"), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The rules come out in the order of the table, with the removed one gone and no second
    // [AppProfiles] section.
    EXPECT_EQ(TempFolder::Read(file), OTHER_SECTIONS + "[AppProfiles]\nGame.exe=4\nxterm=2\nsteam_app_570=5\n");
}

// In a QDialog, Return normally presses the default button, which would close the dialog while an
// id is still being typed.
TEST_F(AppProfilesDlgTest, ReturnInTheIdBox_AddsAndKeepsTheDialogOpen)
{
    auto dialog = Open();
    // A widget gets the keyboard focus only in an active window.
    dialog->activateWindow();
    auto* box = Child<QComboBox>(*dialog, "appId");
    box->setFocus();
    QTest::keyClicks(box, "typed.exe"); // where a user's keys go: the box has the focus
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Rows(*dialog), (QStringList{"Game.exe=3", "notes=2", "typed.exe=1"}));
    // The second id goes to the inner line edit and ends with the keypad's Enter, so both widgets
    // and both keys are covered.
    QTest::keyClicks(box->lineEdit(), "other.exe");
    QTest::keyClick(box->lineEdit(), Qt::Key_Enter);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Rows(*dialog).size(), 4);
}

TEST_F(AppProfilesDlgTest, Cancel_WritesNothing)
{
    const std::string before = TempFolder::Read(file);
    auto dialog = Open();
    // One edit of each sort, an add, a change and a removal, so that Cancel has something of each
    // to drop.
    Type(*dialog, "new.exe");
    ChooseProfile(*dialog, 0, 1);
    Child<QTableWidget>(*dialog, "rules")->selectRow(1);
    QTest::mouseClick(Child<QPushButton>(*dialog, "remove"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(*dialog, "cancel"), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(TempFolder::Read(file), before);
}

TEST_F(AppProfilesDlgTest, BadOrKnownIds_AreNotAddedTwice_AndTheReasonShowsInTheWindowsLanguage)
{
    // The language is set before the dialog is opened, and each language gets a dialog of its own.
    for (const int language : {1, 0}) {
        VER_SEL = language;
        auto dialog = Open();
        auto* message = Child<QLabel>(*dialog, "message");
        // Nothing, blanks only, and ids with characters that mean something in an INI file: a rule
        // for "a=b" would be read back with the key "a", and one starting with ';' would be a
        // comment.
        for (const char* bad : {"", "   ", "a=b", "[Init]", ";x", "#x"}) {
            Type(*dialog, QString::fromUtf8(bad));
            EXPECT_EQ(Rows(*dialog).size(), 2) << bad;
            EXPECT_TRUE(message->isVisible()) << bad;
            EXPECT_EQ(message->text().toStdString(), BadAppIdText(language != 0, bad)) << bad;
        }
        // Ids match without regard to case, so this finds Game.exe in row 0. It is no error, and
        // the message left by "#x" just before has to go away.
        Type(*dialog, "GAME.EXE");
        EXPECT_EQ(Rows(*dialog).size(), 2) << "an id that has a row selects it";
        EXPECT_EQ(Child<QTableWidget>(*dialog, "rules")->currentRow(), 0);
        EXPECT_FALSE(message->isVisible());
        EXPECT_EQ(dialog->windowTitle().toStdString(), AppProfilesTexts(language != 0).title);
        EXPECT_EQ(Child<QPushButton>(*dialog, "ok")->text().toStdString(), AppProfilesTexts(language != 0).ok);
    }
}

TEST_F(AppProfilesDlgTest, AFileThatCannotBeWritten_KeepsTheDialogOpenAndSaysSo)
{
    std::filesystem::remove(file);
    // The target's folder does not exist, so writing fails for root too, whom a read-only file
    // would not stop.
    std::filesystem::create_symlink(folder / "nowhere" / "config.ini", file); // a link to nothing
    auto dialog = Open();
    Type(*dialog, "game.exe");
    QTest::mouseClick(Child<QPushButton>(*dialog, "ok"), Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    auto* message = Child<QLabel>(*dialog, "message");
    EXPECT_TRUE(message->isVisible());
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // test; the text may go on with the reason.
    EXPECT_EQ(message->text().toStdString().rfind(FailedSaveText(true, ""), 0), 0u) << message->text().toStdString();
}

// Changes two roles of the application's palette and keeps the rest. All three colour groups are
// set, or an inactive window would still show the old theme.
QPalette ThemePalette(QRgb window, QRgb text)
{
    QPalette palette = QApplication::palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::WindowText, text);
    }
    return palette;
}

// QColor gives each channel as an int from 0 to 255, so the casts lose nothing.
TextRgb Rgb(const QColor& colour)
{
    return TextRgb{static_cast<uint8_t>(colour.red()), static_cast<uint8_t>(colour.green()),
                   static_cast<uint8_t>(colour.blue())};
}

struct ThemeCase {
    const char* name;
    QRgb window;
    QRgb text;
};
// Light and dark desktop themes' window colours, and a mid grey where red reads worst.
constexpr ThemeCase THEMES[] = {
    {"light", qRgb(0xef, 0xf0, 0xf1), qRgb(0x23, 0x26, 0x27)},
    {"white", qRgb(0xff, 0xff, 0xff), qRgb(0x00, 0x00, 0x00)},
    {"dark", qRgb(0x31, 0x36, 0x3b), qRgb(0xef, 0xf0, 0xf1)},
    {"black", qRgb(0x00, 0x00, 0x00), qRgb(0xff, 0xff, 0xff)},
    {"mid grey", qRgb(0x80, 0x80, 0x80), qRgb(0x00, 0x00, 0x00)},
};

TEST_F(AppProfilesDlgTest, ErrorLine_ReadsOnTheWindowColourOfLightAndDarkThemes_AndFollowsAThemeChange)
{
    // Restores the palette in its destructor, because a failing ASSERT leaves the test early and
    // the palette belongs to the whole application.
    struct KeepAppPalette {
        QPalette before = QApplication::palette();
        ~KeepAppPalette() { QApplication::setPalette(before); }
    } keep;
    // The first pass opens the dialog under the theme; the second changes the theme while the
    // error is already on show.
    for (bool switchedWhileOpen : {false, true}) {
        for (const ThemeCase& theme : THEMES) {
            SCOPED_TRACE(std::string(theme.name) + (switchedWhileOpen ? ", switched while open" : ""));
            // The other end of the scale first, so a switch has to move the colour.
            const bool dark = qGray(theme.window) < 128;
            // For "dark" the window's grey value is 53, so the switch starts from white; "mid
            // grey" has exactly 128, counts as light and starts from black.
            QApplication::setPalette(switchedWhileOpen ? ThemePalette(dark ? qRgb(255, 255, 255) : qRgb(0, 0, 0),
                                                                      dark ? qRgb(0, 0, 0) : qRgb(255, 255, 255))
                                                       : ThemePalette(theme.window, theme.text));
            auto dialog = Open();
            // A refused id is what brings the error line up.
            Type(*dialog, "a=b");
            if (switchedWhileOpen) {
                QApplication::setPalette(ThemePalette(theme.window, theme.text));
                // Delivers the events still queued by the palette change before any colour is
                // read.
                QCoreApplication::processEvents();
            }
            // Both sides have alpha 255, from qRgb and from QColor::rgb, so the whole values can
            // be compared.
            ASSERT_EQ(dialog->palette().color(QPalette::Window).rgb(), theme.window) << "the theme reached the dialog";
            auto* message = Child<QLabel>(*dialog, "message");
            ASSERT_TRUE(message->isVisible());

            // Either group may be the one drawn, depending on whether the window is active, so
            // both must be readable.
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
                const QColor error = message->palette().color(group, message->foregroundRole());
                EXPECT_GE(ContrastRatio(Rgb(error), Rgb(QColor(theme.window))), READABLE_TEXT_CONTRAST)
                    << error.name().toStdString();
                // Contrast alone would also be met by plain black or white.
                EXPECT_GT(error.red(), error.green()) << "still an error red: " << error.name().toStdString();
            }
            // What is drawn: the text's fully covered pixels are that colour.
            const QColor error = message->palette().color(QPalette::Active, message->foregroundRole());
            // Grabbed from the dialog and not from the label, so the background behind the text is
            // in the picture.
            const QImage shot = dialog->grab(message->geometry()).toImage();
            // Glyph edges are blended with the background, so only exact matches count and one is
            // enough. The mask leaves the alpha byte out.
            int inErrorColour = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    inErrorColour += (shot.pixel(x, y) & 0xffffff) == (error.rgb() & 0xffffff);
            EXPECT_GT(inErrorColour, 0) << error.name().toStdString();
        }
    }
}

} // namespace
