// SPDX-License-Identifier: GPL-2.0-or-later
// What the profile operations ask of the window, and the file dialogs of the profile and
// macro exports and imports: shared by the main window, the macro page and the profiles.
#pragma once

#include <filesystem>
#include <optional>

struct SkinTables;

// The file dialogs of the profile and macro exports and imports. The Qt layer shows real dialogs; tests
// answer without one. nullopt means the user cancelled.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Save dialog: "Export profile", listing .ini files, default extension "ini", asks
    // before an existing file is overwritten (texts in FileDialogTexts.h).
    virtual std::optional<std::filesystem::path> AskSaveProfile(const std::filesystem::path& startFolder) = 0;
    // Open dialog: "Import profile", .ini files first, or every file; no default extension.
    virtual std::optional<std::filesystem::path> AskOpenProfile(const std::filesystem::path& startFolder) = 0;
    // The macro page's export and import: the same for .dat files, default extension
    // "dat" on save, which asks before an existing file is overwritten.
    virtual std::optional<std::filesystem::path> AskSaveMacros(const std::filesystem::path& startFolder) = 0;
    virtual std::optional<std::filesystem::path> AskOpenMacros(const std::filesystem::path& startFolder) = 0;
};

// What the operations ask of the main window.
class ProfileUi {
public:
    virtual ~ProfileUi() = default;
    // Repaint the whole window from the record.
    virtual void Repaint() = 0;
    // The window's skin layout tables, which a language switch reloads.
    virtual SkinTables& Skin() = 0;
    // VER_SEL changed: window title, tray tooltip and the two context menus follow it.
    virtual void LanguageChanged() = 0;
    // The user macro table was replaced: the slot captions (user macro names) and the
    // macro list of the advanced page, when shown, follow it.
    virtual void UserMacrosReloaded() = 0;
};
