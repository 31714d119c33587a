// SPDX-License-Identifier: GPL-2.0-or-later
// The layout globals and where their files lie.
#include "ui/skin/SkinLayout.h"

#include "config/AppPaths.h"
#include "config/ProfileConfig.h"

std::array<std::string, FUNCTION_NAME_COUNT> g_strFunctionName;
ControlPlacement g_rcRepeatEdit;
ControlPlacement g_rcNameEdit;
ControlPlacement g_rcMacroList;
ControlPlacement g_rcEventList;
std::array<SkinArea, WARNING_AREA_COUNT> g_WarningAreas;

// Clears only the globals defined here; the SkinTables a window holds keep their contents.
void ResetSkinLayout()
{
    g_strFunctionName = {};
    g_rcRepeatEdit = g_rcNameEdit = g_rcMacroList = g_rcEventList = ControlPlacement{};
    g_WarningAreas = {};
}

// VER_SEL is read on every call, so a path obtained before a language switch still names the old
// language's file and must be asked for again.
std::filesystem::path SkinLayoutPath(SkinLayoutFile which)
{
    const bool english = VER_SEL != 0;
    const char* name = "";
    switch (which) {
    case SkinLayoutFile::Main: name = english ? "skin_main_en.ini" : "skin_main.ini"; break;
    case SkinLayoutFile::Advanced: name = english ? "skin_advance_en.ini" : "skin_advance.ini"; break;
    case SkinLayoutFile::Color: name = english ? "skin_color_en.ini" : "skin_color.ini"; break;
    case SkinLayoutFile::Warning: name = english ? "LBWarning_en.ini" : "LBWarning.ini"; break;
    }
    // The suffix chosen above and the folder from LanguageSkinDir() must belong to the same
    // language, or the joined path names a file that folder does not hold.
    return LanguageSkinDir() / name;
}
