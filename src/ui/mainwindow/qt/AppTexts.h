// SPDX-License-Identifier: GPL-2.0-or-later
// The application's fixed texts and command numbers: window titles, the plug-in prompt,
// the about entry and the about box. The menus' texts are in ui/MenuResources.h.
#pragma once

#include <QString>

inline constexpr char MODEL_NAME[] = "ORBAX";
inline constexpr char PROGRAM_VERSION[] = "1.0.0";

// Window commands.
inline constexpr int IDM_ABOUTBOX = 16; // about entry of the window's menu

// String 101: the about entry.
inline constexpr char IDS_ABOUTBOX_TEXT[] = "&About ZEK_DUruda...";

// The window's context menu (it stands in for the system menu) in the window's language.
QString MinimizeEntryText(bool english);
QString AboutEntryText(bool english);

// The title by language; other programs and the macro recorder know the window by it.
QString WindowTitle(bool english);

// "Please plug-in【ORBAX】USB Mouse" / "请插入【ORBAX】USB鼠标".
QString PlugInPromptText(bool english);

// The about box (dialog 100): program name, version and licence.
QString AboutProgramName();
QString AboutVersionLine();
QString AboutLicenceText();
