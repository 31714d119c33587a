// SPDX-License-Identifier: GPL-2.0-or-later
// The export and import dialogs (see QtFileDialogs.h).
#include "ui/profiles/qt/QtFileDialogs.h"

#include <QFileDialog>

#include "config/ProfileConfig.h"
#include "ui/profiles/FileDialogTexts.h"

namespace {

// Title and filters in the window's language; the dialog's own buttons are Qt's.
std::optional<std::filesystem::path> Ask(QWidget* owner, const std::filesystem::path& startFolder, FileDialogKind kind,
                                         bool save)
{
    // The language is read on each call, so a dialog opened after a language switch already has
    // the new texts.
    const bool english = VER_SEL != 0;
    const FileDialogTexts& texts = FileDialogText(kind, save, english);
    QFileDialog dialog(owner, QString::fromUtf8(texts.title), QString::fromStdString(startFolder.string()));
    // Qt preselects the first filter, so the files of this kind are listed until the user picks
    // another filter.
    QStringList filters{QString::fromUtf8(texts.filter)};
    if (!save)
        filters << QString::fromUtf8(AllFilesFilter(english));
    dialog.setNameFilters(filters);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // A name typed without an extension gets the kind's own: "office" comes back as
        // "office.ini" for a profile and "office.dat" for macros.
        dialog.setDefaultSuffix(QLatin1String(FileDialogExtension(kind)));
        dialog.setOption(QFileDialog::DontConfirmOverwrite, false); // ask before replacing a file
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // Only one file that already exists can be accepted, so an import never gets a new name.
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // exec() blocks the caller until the dialog closes. Cancelling, or accepting with no file,
    // gives an empty optional, which callers test before they touch the path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // toStdString() yields UTF-8, so a file name with Chinese characters keeps them in the path.
    return std::filesystem::path(dialog.selectedFiles().constFirst().toStdString());
}

} // namespace

// The four overrides differ only in the kind, which picks texts and extension, and in the last
// flag: true asks for a file to write, false for one to read.
std::optional<std::filesystem::path> QtFileDialogs::AskSaveProfile(const std::filesystem::path& startFolder)
{
    return Ask(m_pOwner, startFolder, FileDialogKind::Profile, true);
}

std::optional<std::filesystem::path> QtFileDialogs::AskOpenProfile(const std::filesystem::path& startFolder)
{
    return Ask(m_pOwner, startFolder, FileDialogKind::Profile, false);
}

std::optional<std::filesystem::path> QtFileDialogs::AskSaveMacros(const std::filesystem::path& startFolder)
{
    return Ask(m_pOwner, startFolder, FileDialogKind::Macros, true);
}

std::optional<std::filesystem::path> QtFileDialogs::AskOpenMacros(const std::filesystem::path& startFolder)
{
    return Ask(m_pOwner, startFolder, FileDialogKind::Macros, false);
}
