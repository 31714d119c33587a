// SPDX-License-Identifier: GPL-2.0-or-later
// The skin layout tables: which rectangles of the skin images do what, and the
// function names. Filled from the INI layout files of the language folder chosen by
// VER_SEL (skins/INI_CN or skins/INI_EN) at start-up and after a language switch.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "ui/skin/AdvancedAreas.h"
#include "ui/skin/ColorAreas.h"
#include "ui/skin/MainAreas.h"
#include "ui/skin/SkinArea.h"
#include "ui/skin/WarningAreas.h"

inline constexpr int FUNCTION_NAME_COUNT = 55; // entry 0 stays empty

using MainAreaTable = std::array<SkinArea, MAIN_AREA_COUNT>;
using AdvancedAreaTable = std::array<SkinArea, ADVANCED_AREA_COUNT>;
using ColorAreaTable = std::array<SkinArea, COLOR_AREA_COUNT>;

// The main window's own tables; the window class holds (or derives from) one of these.
struct SkinTables {
    MainAreaTable m_MainAreas{};
    AdvancedAreaTable m_AdvancedAreas{};
    ColorAreaTable m_ColorAreas{};
};

// Display text of each function code (UTF-8), from FUN_STRING 1..54.
extern std::array<std::string, FUNCTION_NAME_COUNT> g_strFunctionName;
// Places of the advanced page's controls (EDIT 3, EDIT 4, MACRODISPLAY 1, MACRODISPLAY 2).
extern ControlPlacement g_rcRepeatEdit;
extern ControlPlacement g_rcNameEdit;
extern ControlPlacement g_rcMacroList;
extern ControlPlacement g_rcEventList;
// The warning window's OK button, Cancel button and message.
extern std::array<SkinArea, WARNING_AREA_COUNT> g_WarningAreas;

// Back to program start (all empty). For tests.
void ResetSkinLayout();

enum class SkinLayoutFile { Main, Advanced, Color, Warning };
// skins/INI_CN/skin_main.ini ... or skins/INI_EN/skin_main_en.ini ..., by VER_SEL.
std::filesystem::path SkinLayoutPath(SkinLayoutFile which);

// Each loader first makes sure its file exists; when it does not, the program is ended
// (the "file not found" message, then ExitDriver) and false comes back: stop at once, show
// no window. Every entry in the ranges is overwritten; keys outside them are not read.
bool LoadMainSkin(SkinTables& tables);     // BUTTONPOS 0..123, FUN_STRING 1..54
bool LoadColorSkin(SkinTables& tables);    // BUTTONPOS 0..12
bool LoadAdvancedSkin(SkinTables& tables); // BUTTONPOS 0..51, EDIT 3/4, MACRODISPLAY 1/2
bool LoadWarningSkin();                    // BUTTONPOS 0..2 into g_WarningAreas
// All four in the documented order; false as soon as one file is missing.
bool LoadSkinLayout(SkinTables& tables);
