// SPDX-License-Identifier: GPL-2.0-or-later
// The rules of the function menus (see FunctionMenu.h).
#include "ui/menus/FunctionMenu.h"

#include "config/ConfigRules.h"
#include "config/ProfileConfig.h"
#include "macros/MacroSlot.h"
#include "ui/skin/MainAreas.h"
#include "ui/skin/SkinLayout.h"

// Keeps the state the function menus share and works out their rows, submenu positions, item codes
// and warning. OpenFunctionMenu begins a round: it stores the slot and the position, may ask the
// warning question, then has the main window show the menu. Row and item numbers lead to codes
// through the FunctionMenuRows.h table, and the facts functions compare those codes with the
// slot's entry in g_Config.K.
int g_nMenuSlot = 0;
bool g_bMenuOpen = false;
ScreenPoint g_ptMenuPos;
int g_nMenuHoverRow = NO_ROW;
bool g_bSubMenuOpen = false;
bool g_bCloseMenuRequest = false;
int g_nWarningHover = NO_ROW;
int g_nWarningHoverDrawn = NO_ROW;

void ResetFunctionMenuState()
{
    g_nMenuSlot = 0;
    g_bMenuOpen = false;
    g_ptMenuPos = {};
    g_nMenuHoverRow = NO_ROW;
    g_bSubMenuOpen = false;
    g_bCloseMenuRequest = false;
    g_nWarningHover = NO_ROW;
    g_nWarningHoverDrawn = NO_ROW;
}

int MenuRowAt(int x, int y, int width, int rowHeight, int rows)
{
    for (int i = 1; i <= rows; ++i) {
        // With rowHeight 20, row 3 starts at y = 40 and is 20 high.
        const SkinArea row{0, (i - 1) * rowHeight, width, rowHeight, {}};
        if (row.Contains(x, y))
            return i;
    }
    return NO_ROW;
}

int StepMenuRow(int row, int step, int rows)
{
    if (rows <= 0)
        return NO_ROW;
    // NO_ROW is 255 and lands here.
    if (row < 1 || row > rows)
        return step > 0 ? 1 : rows;
    // Adding rows keeps the remainder from going negative: row 1, step -1 of 10 gives (0 - 1 + 10)
    // % 10 + 1 = 10.
    return (row - 1 + step % rows + rows) % rows + 1;
}

int SubmenuItemCount(int menuRow)
{
    if (menuRow == MENU_ROW_USER_MACROS)
        return g_nMacroCount;
    const FunctionSubmenu* submenu = SubmenuOfRow(menuRow);
    return submenu ? submenu->items : 0;
}

int SubmenuOffset(int menuRow, int rowHeight)
{
    switch (menuRow) {
    case MENU_ROW_DEVICE_FUNCTIONS: return rowHeight;
    case MENU_ROW_CONSUMER_KEYS: return -2 * rowHeight;
    // With 3 macros the offset is 6 rows; the third item then starts 8 rows down, level with row
    // 9. More than 9 macros put the submenu's top above the menu's.
    case MENU_ROW_USER_MACROS: return (9 - g_nMacroCount) * rowHeight;
    case MENU_ROW_CONST_MACROS: return 2 * rowHeight;
    default: return 0;
    }
}

int32_t SubmenuItemCode(int menuRow, int item)
{
    const FunctionSubmenu* submenu = SubmenuOfRow(menuRow);
    return submenu ? submenu->firstCode + item - 1 : FUNC_NONE;
}

namespace {

bool SlotHolds(int slot, int32_t code) { return slot >= 0 && slot < BUTTON_COUNT && g_Config.K[slot] == code; }

} // namespace

MenuRowFacts FunctionMenuRowFacts(int slot, int row)
{
    MenuRowFacts facts;
    // Rows 7 to 10 are left out because their numbers are not codes they assign.
    facts.current = row >= 1 && row <= MENU_LAST_ASSIGNING_ROW && SlotHolds(slot, row);
    facts.opensSubmenu = SubmenuOfRow(row) != nullptr;
    // SubmenuItemCount is also 0 for rows 1..6, so the submenu test must come first.
    facts.doesNothing = facts.opensSubmenu && SubmenuItemCount(row) == 0;
    return facts;
}

MenuRowFacts SubmenuItemFacts(int slot, int menuRow, int item)
{
    MenuRowFacts facts;
    // Without the submenu test, a row with no submenu would yield FUNC_NONE and match a slot
    // holding that code.
    facts.current = SubmenuOfRow(menuRow) && item >= 1 && SlotHolds(slot, SubmenuItemCode(menuRow, item));
    return facts;
}

bool NeedsPrimaryClickWarning(int slot)
{
    // The slot's own function is not looked at: the answer is true whenever no other slot has
    // FUNC_BUTTON1.
    for (int other = 0; other < BUTTON_COUNT; ++other)
        if (other != slot && g_Config.K[other] == FUNC_BUTTON1)
            return false;
    return true;
}

int WarningHoverAt(int x, int y)
{
    if (g_WarningAreas[WARNING_OK].Contains(x, y))
        return WARNING_RESULT_OK;
    if (g_WarningAreas[WARNING_CANCEL].Contains(x, y))
        return WARNING_RESULT_CANCEL;
    return NO_ROW;
}

void OpenFunctionMenu(int slot, MainWindowActions& window)
{
    g_nMenuSlot = slot;
    const SkinArea& area = window.Skin().m_MainAreas[MAIN_SLOT_FIRST + slot];
    const ScreenPoint origin = window.ScreenOrigin();
    // Set before the question, since the warning opens at this point too.
    g_ptMenuPos = {origin.x + area.x, origin.y + area.y + area.height};
    if (NeedsPrimaryClickWarning(slot) && window.AskPrimaryClickWarning() == WARNING_RESULT_CANCEL)
        return;
    window.ShowFunctionMenu();
}
