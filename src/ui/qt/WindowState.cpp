/*
 * Puts the program's state and the window side's cached state back by calling each part's own
 * reset.
 */
#include "ui/qt/WindowState.h"

#include "ui/ProgramState.h"
#include "ui/controls/ZekMenu.h"
#include "ui/qt/InterfaceFonts.h"
#include "ui/qt/SkinImage.h"
#include "ui/qt/SkinRegion.h"

void ResetWindowState()
{
    ResetProgramState();
    ResetSkinRegions();
    ResetInterfaceFonts();
    ResetSkinImageCache();
    ResetOwnerDrawnMenus();
}
