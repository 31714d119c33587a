/*
 * Asks for a profile file with a modal Qt dialog and returns the chosen path, or an empty optional
 * when the user cancels. Saving and opening share one helper, whose flag sets how the dialog
 * accepts a name.
 */
#include "ui/qt/QtFileDialogs.h"

#include <QFileDialog>

namespace {

const QString kProfileFilter = QStringLiteral("All Files(*.ini)");

std::optional<std::filesystem::path> Ask(QWidget* owner, const std::filesystem::path& startFolder, bool save)
{
    QFileDialog dialog(owner, QString(), QString::fromStdString(startFolder.string()), kProfileFilter);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // A name typed without an extension is completed, so "office" is returned as "office.ini".
        dialog.setDefaultSuffix(QStringLiteral("ini"));
        dialog.setOption(QFileDialog::DontConfirmOverwrite, false); // ask before replacing a file
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // Only a single existing file can be accepted for an import.
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // exec() returns once the dialog is closed; the second test keeps constFirst() below from
    // running on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().constFirst().toStdString());
}

} // namespace

std::optional<std::filesystem::path> QtFileDialogs::AskSaveProfile(const std::filesystem::path& startFolder)
{
    return Ask(m_pOwner, startFolder, true);
}

std::optional<std::filesystem::path> QtFileDialogs::AskOpenProfile(const std::filesystem::path& startFolder)
{
    return Ask(m_pOwner, startFolder, false);
}
