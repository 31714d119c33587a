// SPDX-License-Identifier: GPL-2.0-or-later
// The export and import dialogs (profiles and macros) as real Qt file dialogs, owned by the main window.
#pragma once

#include "ui/profiles/ProfileOperations.h"

class QWidget;

class QtFileDialogs : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* owner) : m_pOwner(owner) {}

    std::optional<std::filesystem::path> AskSaveProfile(const std::filesystem::path& startFolder) override;
    std::optional<std::filesystem::path> AskOpenProfile(const std::filesystem::path& startFolder) override;
    std::optional<std::filesystem::path> AskSaveMacros(const std::filesystem::path& startFolder) override;
    std::optional<std::filesystem::path> AskOpenMacros(const std::filesystem::path& startFolder) override;

private:
    QWidget* m_pOwner;
};
