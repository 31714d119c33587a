// SPDX-License-Identifier: GPL-2.0-or-later
// The program's state back to a fresh start, window side included (see WindowState.h).
#include "ui/mainwindow/qt/WindowState.h"

#include "ui/look/qt/InterfaceFonts.h"
#include "ui/mainwindow/ProgramState.h"
#include "ui/menus/qt/ZekMenu.h"
#include "ui/skin/qt/SkinImage.h"
#include "ui/skin/qt/SkinRegion.h"

void ResetWindowState()
{
    ResetProgramState();
    ResetSkinRegions();
    ResetInterfaceFonts();
    ResetSkinImageCache();
    ResetOwnerDrawnMenus();
}
