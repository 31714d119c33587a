// SPDX-License-Identifier: GPL-2.0-or-later
// The export and import dialogs as the user sees them: a title naming the command and
// filters whose labels say what they list, in the window's language.
#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

#include "config/ProfileConfig.h"
#include "TempFolder.h"
#include "TestApplication.h"
#include "ui/profiles/qt/QtFileDialogs.h"

namespace {

// Opens each export and import dialog in both languages and compares what it shows with a table of
// expected texts. The call that asks for a path returns only once its dialog is closed, so
// ShowAndCancel starts a timer first; the timer's handler runs inside the dialog's event loop,
// copies the dialog's state into a Shown and then cancels it. The language is the global VER_SEL,
// which has to be set before each dialog is opened.
struct Shown {
    QString title;
    QStringList filters;
    QString selectedFilter;
    QString folder;
    bool saves = false;
};

// Opens the dialog, notes what it shows and cancels it.
Shown ShowAndCancel(const std::function<std::optional<std::filesystem::path>()>& ask)
{
    Shown shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            // The cast gives null for other windows, such as the owner; a dialog that is not on
            // screen yet is left for a later tick.
            if (!dialog || !dialog->isVisible())
                continue;
            shown = Shown{dialog->windowTitle(), dialog->nameFilters(), dialog->selectedNameFilter(),
                          dialog->directory().absolutePath(), dialog->acceptMode() == QFileDialog::AcceptSave};
            // Comes after the copy, and makes the waiting call return without a path.
            dialog->reject();
        }
    });
    // Repeats every 10 ms, so a dialog that takes a while to appear is still caught.
    poll.start(10);
    EXPECT_FALSE(ask().has_value()) << "cancelled";
    return shown;
}

struct DialogCase {
    const char* name;
    int language; // VER_SEL
    // A pointer to member, bound to the dialogs object with .* at the call, so one loop can drive
    // all four methods.
    std::optional<std::filesystem::path> (QtFileDialogs::*ask)(const std::filesystem::path&);
    bool saves;
    const char* title;
    QStringList filters;
};

// Saving offers just the one kind of file; opening adds a second filter for all files.
const DialogCase CASES[] = {
    {"export profile", 1, &QtFileDialogs::AskSaveProfile, true, "Export profile", {"Profiles (*.ini)"}},
    {"import profile", 1, &QtFileDialogs::AskOpenProfile, false, "Import profile",
     {"Profiles (*.ini)", "All files (*)"}},
    {"export macros", 1, &QtFileDialogs::AskSaveMacros, true, "Export macros", {"Macros (*.dat)"}},
    {"import macros", 1, &QtFileDialogs::AskOpenMacros, false, "Import macros", {"Macros (*.dat)", "All files (*)"}},
    {"导出配置", 0, &QtFileDialogs::AskSaveProfile, true, "导出配置", {"配置文件 (*.ini)"}},
    {"导入配置", 0, &QtFileDialogs::AskOpenProfile, false, "导入配置", {"配置文件 (*.ini)", "所有文件 (*)"}},
    {"导出宏", 0, &QtFileDialogs::AskSaveMacros, true, "导出宏", {"宏文件 (*.dat)"}},
    {"导入宏", 0, &QtFileDialogs::AskOpenMacros, false, "导入宏", {"宏文件 (*.dat)", "所有文件 (*)"}},
};

TEST(QtFileDialogs, TitleAndFilterLabels_NameTheCommandAndTheFilesListed_InTheWindowsLanguage)
{
    EnsureApplication();
    TempFolder start;
    QWidget owner;
    QtFileDialogs dialogs(&owner);
    for (const DialogCase& c : CASES) {
        SCOPED_TRACE(c.name);
        VER_SEL = c.language;
        const Shown shown = ShowAndCancel([&] { return (dialogs.*c.ask)(start.Path()); });
        EXPECT_EQ(shown.title, QString::fromUtf8(c.title));
        EXPECT_EQ(shown.filters, c.filters);
        EXPECT_EQ(shown.selectedFilter, c.filters.first()) << "the files of this kind first";
        EXPECT_EQ(shown.saves, c.saves);
        EXPECT_EQ(shown.folder, QString::fromStdString(start.Path().string()));
    }
    // VER_SEL outlives the test, so it goes back to 0 for the tests that follow.
    VER_SEL = 0;
}

} // namespace
