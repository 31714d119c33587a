// The profile-level operations the main window triggers: select, revert to the applied
// copy, restore factory settings, switch the language, export and import one profile.
// They run on the window thread and report nothing; the window is told what to redraw.
#pragma once

#include <filesystem>
#include <optional>

struct SkinTables;

// The file dialogs of the profile and macro exports and imports. The Qt layer shows real dialogs; tests
// answer without one. nullopt means the user cancelled.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Save dialog: filter "All Files(*.ini)", default extension "ini", asks before an
    // existing file is overwritten.
    virtual std::optional<std::filesystem::path> AskSaveProfile(const std::filesystem::path& startFolder) = 0;
    // Open dialog: the same filter, no default extension.
    virtual std::optional<std::filesystem::path> AskOpenProfile(const std::filesystem::path& startFolder) = 0;
    // The macro page's export and import: filter "All Files(*.dat)", default extension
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

// CurConfig becomes n (1..5) and profile n is loaded. Nothing is written or sent.
void SelectProfile(int n, ProfileUi& ui);
// Selects profile n and applies it, as a click on its tab and APPLY would (a request of
// `orbax --apply-profile n`).
void ApplyProfile(int n, ProfileUi& ui);
// Keeps the DPI level the mouse may have switched to in Config6, then reloads Config6.
// CurConfig stays as it is.
void RevertToApplied();
// Factory settings for all five profiles and the user macros, then an apply.
void RestoreDefaults(ProfileUi& ui);
// VER_SEL, the layout files, the user macro file, the menus and the title of a language.
// A missing layout file ends the program (the loader's message and ExitDriver); the
// switch then stops at once.
void SwitchLanguage(bool english, ProfileUi& ui);
// The record as section Config7 of a chosen file / from Config7 of a chosen file. The
// import goes through the same normalisation as any load, so a broken or hostile file
// can only give an in-range record. A cancelled dialog changes nothing.
void ExportProfile(FileDialogs& dialogs, ProfileUi& ui);
void ImportProfile(FileDialogs& dialogs, ProfileUi& ui);
