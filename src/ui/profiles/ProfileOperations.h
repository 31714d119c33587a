// SPDX-License-Identifier: GPL-2.0-or-later
// The profile-level operations the main window triggers: select, revert to the applied
// copy, restore factory settings, switch the language, export and import one profile.
// They run on the window thread and report nothing; the window is told what to redraw.
#pragma once

#include "ui/ProfileUi.h"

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
