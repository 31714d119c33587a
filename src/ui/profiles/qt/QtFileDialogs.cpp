// SPDX-License-Identifier: GPL-2.0-or-later
// The export and import dialogs (see QtFileDialogs.h).
#include "ui/profiles/qt/QtFileDialogs.h"

#include <QFileDialog>

#include "config/ProfileConfig.h"

namespace {

struct FileKind {
    QString extension;
};
const FileKind kProfileFile{QStringLiteral("ini")};
const FileKind kMacroFile{QStringLiteral("dat")};

// The filter's name in the window's language; the dialog's own texts are Qt's.
QString Filter(const FileKind& kind)
{
    const QString name = VER_SEL != 0 ? QStringLiteral("All Files") : QStringLiteral("所有文件");
    return name + QStringLiteral("(*.") + kind.extension + ')';
}

std::optional<std::filesystem::path> Ask(QWidget* owner, const std::filesystem::path& startFolder, const FileKind& kind,
                                         bool save)
{
    QFileDialog dialog(owner, QString(), QString::fromStdString(startFolder.string()), Filter(kind));
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(kind.extension);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, false); // ask before replacing a file
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().constFirst().toStdString());
}

} // namespace

std::optional<std::filesystem::path> QtFileDialogs::AskSaveProfile(const std::filesystem::path& startFolder)
{
    return Ask(m_pOwner, startFolder, kProfileFile, true);
}

std::optional<std::filesystem::path> QtFileDialogs::AskOpenProfile(const std::filesystem::path& startFolder)
{
    return Ask(m_pOwner, startFolder, kProfileFile, false);
}

std::optional<std::filesystem::path> QtFileDialogs::AskSaveMacros(const std::filesystem::path& startFolder)
{
    return Ask(m_pOwner, startFolder, kMacroFile, true);
}

std::optional<std::filesystem::path> QtFileDialogs::AskOpenMacros(const std::filesystem::path& startFolder)
{
    return Ask(m_pOwner, startFolder, kMacroFile, false);
}
