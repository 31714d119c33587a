// SPDX-License-Identifier: GPL-2.0-or-later
// The profile-level operations (see ProfileOperations.h).
#include "ui/profiles/ProfileOperations.h"

#include "config/AppPaths.h"
#include "config/ConfigRules.h"
#include "config/ConfigStore.h"
#include "config/ProfileConfig.h"
#include "device/ApplyConfiguration.h"
#include "macros/MacroFile.h"
#include "ui/MouseMessages.h"
#include "ui/skin/SkinLayout.h"
#include "ui/UserMessages.h"

namespace {

// The language's shipped user macros, which restore defaults puts in place of the user's.
std::filesystem::path DefaultMacroPath() { return LanguageSkinDir() / "defMacro.dat"; }

} // namespace

void SelectProfile(int n, ProfileUi& ui)
{
    // CurConfig also decides which profile RestoreDefaults loads back at its end, so it has to
    // change together with the record.
    CurConfig = n;
    LoadProfile(ConfigPath(), n, false);
    ui.Repaint();
}

void ApplyProfile(int n, ProfileUi& ui)
{
    SelectProfile(n, ui);
    // The apply comes after the load because it takes no profile number: it works from the record
    // that SelectProfile has just filled.
    ApplyConfiguration();
}

void RevertToApplied()
{
    // The level is saved before the load. The other way round, the load would put the stored level
    // over the one in memory and the mouse's switch would be lost.
    SaveDpiLevel(ConfigPath(), PROFILE_APPLIED);
    LoadProfile(ConfigPath(), PROFILE_APPLIED, false);
}

void RestoreDefaults(ProfileUi& ui)
{
    const std::filesystem::path config = ConfigPath();
    SetBuiltInDefaults();
    SaveProfile(config, 1);
    // All profiles pass through the one record in memory, so each is saved before the next is
    // loaded. Profile 1 is already written from the built-in values; the loop then handles 5, 4, 3
    // and 2.
    for (int n = PROFILE_COUNT; n >= 2; --n) {
        LoadProfile(config, n, true);
        SaveProfile(config, n);
    }
    // After the loop the record holds profile 2, so the selected profile is loaded again before
    // the apply and the repaint below use it.
    LoadProfile(config, CurConfig, false);

    if (!LoadMacroFile(DefaultMacroPath(), MacroTable::User))
        TellUser(FileMissingText(VER_SEL != 0));
    ui.UserMacrosReloaded();
    SaveMacroFile(UserMacroPath());

    ApplyConfiguration();
    TellIfMouseNotConnected();
    ui.Repaint();
}

void SwitchLanguage(bool english, ProfileUi& ui)
{
    VER_SEL = english ? 1 : 0;
    WriteLanguage(ConfigPath(), english);
    // Before anything below can show a message: its box (title, buttons) then speaks the
    // language switched to, as its text does.
    ui.LanguageChanged();

    if (!LoadSkinLayout(ui.Skin()))
        return;

    // VER_SEL has changed by now, so the path is worked out afresh for the new language and kept
    // in g_strMacroFile.
    g_strMacroFile = UserMacroPath();
    if (!LoadMacroFile(g_strMacroFile, MacroTable::User))
        TellUser(FileMissingText(VER_SEL != 0));
    ui.UserMacrosReloaded();

    ui.Repaint();
}

void ExportProfile(FileDialogs& dialogs, ProfileUi& ui)
{
    if (const auto file = dialogs.AskSaveProfile(g_strAppFolder))
        SaveProfile(*file, PROFILE_EXCHANGE);
    ui.Repaint();
}

void ImportProfile(FileDialogs& dialogs, ProfileUi& ui)
{
    // Only the record in memory is replaced. Nothing here writes the program's own configuration
    // or applies the record, and CurConfig stays as it is.
    if (const auto file = dialogs.AskOpenProfile(g_strAppFolder))
        LoadProfile(*file, PROFILE_EXCHANGE, false);
    ui.Repaint();
}
