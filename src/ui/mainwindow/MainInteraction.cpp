// SPDX-License-Identifier: GPL-2.0-or-later
// Mouse handling of the main window (see MainInteraction.h).
#include "ui/mainwindow/MainInteraction.h"

#include <algorithm>

#include "config/AppPaths.h"
#include "config/ConfigRules.h"
#include "config/ConfigStore.h"
#include "config/ProfileConfig.h"
#include "device/ApplyConfiguration.h"
#include "ui/mainwindow/WebSiteCommand.h"
#include "ui/menus/FunctionMenu.h"
#include "ui/MouseMessages.h"
#include "ui/PageState.h"
#include "ui/profiles/ProfileOperations.h"
#include "ui/skin/AdvancedAreas.h"
#include "ui/skin/ColorAreas.h"
#include "ui/skin/HitTest.h"
#include "ui/skin/MainAreas.h"
#include "ui/skin/SkinLayout.h"

namespace {

// Turns pointer moves, presses and releases into actions on the page shown. OnMouseMove stores the
// area found in each skin table in the hover globals; OnLButtonDown and OnLButtonUp act on those
// globals, so they must be current before either is called. A press goes to the function for the
// current page, while a release looks at the main table alone, whatever the page. The coordinates
// of a press matter just for dragging the window and for the fire time track.
bool InRange(int value, int first, int count) { return value >= first && value < first + count; }

RepaintArea PageRepaintArea() { return g_nCurPage == PAGE_ADVANCED ? RepaintArea::AdvancedRegion : RepaintArea::Whole; }

// previous is the table's last-hover global, passed by reference and updated here, so moves within
// one area repaint nothing after the first.
void RepaintOnChange(int hover, int& previous, MainWindowActions& window)
{
    if (hover == previous)
        return;
    window.RepaintNow(PageRepaintArea());
    previous = hover;
}

void PressOnMainPage(int x, int y, MainWindowActions& window)
{
    // Any press on the main page closes a menu that is still open, before its own action.
    if (g_bMenuOpen)
        window.DestroyFunctionMenu();
    const int area = g_nHoverMain;
    if (area == NO_AREA) {
        window.StartDrag(x, y);
    } else if (area >= MAIN_SLOT_FIRST && area <= MAIN_SLOT_LAST) {
        OpenFunctionMenu(area - MAIN_SLOT_FIRST, window);
    } else if (area == MAIN_SAVE) {
        SaveProfile(ConfigPath(), CurConfig);
        window.Invalidate(RepaintArea::Whole);
    } else if (area == MAIN_TAB_ADVANCED || area == MAIN_TAB_COLOR) {
        SwitchPage(area == MAIN_TAB_ADVANCED ? PAGE_ADVANCED : PAGE_COLOR, window);
    } else if (area == MAIN_IMPORT) {
        ImportProfile(window.Dialogs(), window);
    } else if (area == MAIN_EXPORT) {
        ExportProfile(window.Dialogs(), window);
    } else if (area == MAIN_WHEEL_STATUS_FIRST || area == MAIN_WHEEL_STATUS_LAST) {
        // This branch and the two DPI level branches ask for no repaint themselves: an area is
        // hovered, so OnLButtonDown has already invalidated the whole window.
        g_Config.WHEEL_STATUS = area - MAIN_WHEEL_STATUS_FIRST;
    } else if (InRange(area, MAIN_DPI_ENABLE_FIRST, DPI_LEVEL_COUNT)) {
        ToggleDpiLevel(area - MAIN_DPI_ENABLE_FIRST);
    } else if (InRange(area, MAIN_DPI_SELECT_FIRST, DPI_LEVEL_COUNT)) {
        SelectDpiLevel(area - MAIN_DPI_SELECT_FIRST);
    } else if (area >= MAIN_DPI_SEGMENT_FIRST && area <= MAIN_DPI_SEGMENT_LAST) {
        // The segments of all levels form one run, level after level. Index 0 is step 0 of level
        // 0, and index DPI_STEP_COUNT is step 0 of level 1, both counted from 0.
        const int index = area - MAIN_DPI_SEGMENT_FIRST;
        SetDpiStep(index / DPI_STEP_COUNT, index % DPI_STEP_COUNT);
        window.Invalidate(RepaintArea::Whole);
    }
}

void PressOnAdvancedPage(int x, int y, MainWindowActions& window)
{
    // The tabs belong to the main table, so they are looked at before this page's own areas. The
    // return keeps one press from switching the page and also acting on an area of the page just
    // left.
    if (g_nHoverMain == MAIN_TAB_MAIN || g_nHoverMain == MAIN_TAB_COLOR) {
        SwitchPage(g_nHoverMain == MAIN_TAB_MAIN ? PAGE_MAIN : PAGE_COLOR, window);
        return;
    }
    const int area = g_nHoverAdvanced;
    MacroPageActions& macros = window.MacroPage();
    if (area == NO_AREA) {
        // Over an area of the main table, such as this page's own tab, the press must not start a
        // drag; the release may still act on that area.
        if (g_nHoverMain == NO_AREA)
            window.StartDrag(x, y);
    } else if (area == ADVANCED_IMPORT_MACROS) {
        macros.ImportMacros();
    } else if (area == ADVANCED_EXPORT_MACROS) {
        macros.ExportMacros();
    } else if (area == ADVANCED_ADD_MACRO) {
        macros.AddMacro();
    } else if (area == ADVANCED_DELETE_MACRO) {
        macros.DeleteMacro();
    } else if (area == ADVANCED_RECORD) {
        macros.ToggleRecording();
    } else if (area == ADVANCED_SET_REPEAT) {
        macros.StoreRepeatCount();
    } else if (area == ADVANCED_REPEAT_SWITCH) {
        macros.ToggleRepeat();
    } else if (area == ADVANCED_MACRO_MODE2) {
        macros.ToggleLoopMode();
    } else if (InRange(area, ADVANCED_DPI_SPEED_FIRST, ADVANCED_SPEED_STEPS)) {
        g_Config.DPI_SPEED = static_cast<uint8_t>(area - ADVANCED_DPI_SPEED_FIRST);
    } else if (InRange(area, ADVANCED_WHEEL_SPEED_FIRST, ADVANCED_SPEED_STEPS)) {
        g_Config.WHEEL_SPEED = static_cast<uint8_t>(area - ADVANCED_WHEEL_SPEED_FIRST);
    } else if (area == ADVANCED_FIRE_TIME_TRACK) {
        // The hovered area comes from the last move; a press left of the track (no move
        // in between) counts as its left edge rather than wrapping round to the top.
        const SkinArea& track = window.Skin().m_AdvancedAreas[ADVANCED_FIRE_TIME_TRACK];
        // With the track at x 200, a press at 260 gives offset 60 and one at 195 gives 0. Both
        // arguments are held at 0 or above before the cast, since a negative int would become a
        // huge unsigned value.
        const int offset = std::max(x - track.x, 0);
        SetFireTimeFromSlider(static_cast<unsigned>(offset), static_cast<unsigned>(std::max(track.width, 0)));
        window.Invalidate(RepaintArea::AdvancedRegion);
    } else if (area == ADVANCED_FIRE_TIME_PLUS) {
        IncrementFireTime();
        window.Invalidate(RepaintArea::AdvancedRegion);
    } else if (area == ADVANCED_FIRE_TIME_MINUS) {
        DecrementFireTime();
        window.Invalidate(RepaintArea::AdvancedRegion);
    }
}

void PressOnColorPage(int x, int y, MainWindowActions& window)
{
    if (g_nHoverMain == MAIN_TAB_MAIN || g_nHoverMain == MAIN_TAB_ADVANCED) {
        SwitchPage(g_nHoverMain == MAIN_TAB_MAIN ? PAGE_MAIN : PAGE_ADVANCED, window);
        return;
    }
    // The first COLOR_LED_MODE_COUNT colour areas stand in mode order, so the index is the
    // LED_STATUS value itself. A colour area beyond them neither sets a mode nor starts a drag.
    if (g_nHoverColor >= 0 && g_nHoverColor < COLOR_LED_MODE_COUNT)
        g_Config.LED_STATUS = static_cast<uint8_t>(g_nHoverColor);
    else if (g_nHoverColor == NO_AREA && g_nHoverMain == NO_AREA)
        window.StartDrag(x, y);
}

} // namespace

void OnMouseMove(int x, int y, MainWindowActions& window)
{
    const SkinTables& skin = window.Skin();
    // The last index tested depends on the page: an area past the limit is not hovered there, and
    // so cannot be pressed or released by the pointer.
    g_nHoverMain = HitTestAreas(x, y, skin.m_MainAreas,
                                g_nCurPage == PAGE_MAIN ? MAIN_LAST_HIT_ON_MAIN_PAGE : MAIN_LAST_HIT_ON_OTHER_PAGES);
    // These two tables are tested on every page, so either global can name an area whose page is
    // not showing. Each press function therefore reads just the main table's global and that of
    // its own page.
    g_nHoverColor = HitTestAreas(x, y, skin.m_ColorAreas, COLOR_LAST_HIT);
    g_nHoverAdvanced = HitTestAreas(x, y, skin.m_AdvancedAreas, ADVANCED_LAST_HIT);

    RepaintOnChange(g_nHoverMain, g_nLastHoverMain, window);
    RepaintOnChange(g_nHoverColor, g_nLastHoverColor, window);
    RepaintOnChange(g_nHoverAdvanced, g_nLastHoverAdvanced, window);
}

void OnLButtonDown(int x, int y, MainWindowActions& window)
{
    if (g_nHoverMain != NO_AREA || g_nHoverColor != NO_AREA || g_nHoverAdvanced != NO_AREA) {
        // Set before the page's action, because an action such as SwitchPage may repaint at once
        // and painting shows the press state.
        g_bLButtonDown = true;
        window.Invalidate(RepaintArea::Whole);
    }
    switch (g_nCurPage) {
    case PAGE_MAIN: PressOnMainPage(x, y, window); break;
    case PAGE_ADVANCED: PressOnAdvancedPage(x, y, window); break;
    case PAGE_COLOR: PressOnColorPage(x, y, window); break;
    default: break;
    }
}

void OnLButtonUp(int, int, MainWindowActions& window)
{
    // Cleared before the action below, so that anything the action repaints or opens finds the
    // button up.
    g_bLButtonDown = false;
    window.Invalidate(RepaintArea::Whole);

    const int area = g_nHoverMain;
    if (area == MAIN_HIDE) {
        // Reset before the window goes, since no further move would clear the highlight. ClickArea
        // also relies on finding NO_AREA here, and then does not restore the old hover.
        g_nHoverMain = NO_AREA;
        RevertToApplied();
        window.HideToTray();
        window.Invalidate(RepaintArea::Whole);
    } else if (area == MAIN_APPLY) {
        ApplyConfiguration();
        TellIfMouseNotConnected();
    } else if (area >= MAIN_PROFILE_FIRST && area <= MAIN_PROFILE_LAST) {
        // Profiles count from 1, so the first profile area selects profile 1.
        SelectProfile(area - MAIN_PROFILE_FIRST + 1, window);
    } else if (area == MAIN_MINIMISE) {
        g_nHoverMain = NO_AREA;
        window.Minimise();
    } else if (area == MAIN_CLOSE) {
        // Unlike MAIN_HIDE, this hides the window without calling RevertToApplied first.
        g_nHoverMain = NO_AREA;
        window.HideToTray();
    } else if (area == MAIN_DEFAULTS) {
        RestoreDefaults(window);
    } else if (area == MAIN_CHINESE || area == MAIN_ENGLISH) {
        SwitchLanguage(area == MAIN_ENGLISH, window);
    } else if (area == MAIN_WEB_SITE) {
        OpenWebSite();
    } else if (area == MAIN_MOUSE_STATE) {
        ExplainMouseState();
    }
}

void SwitchPage(int page, MainWindowActions& window)
{
    // Kept because g_nCurPage is overwritten next, and leaving the advanced page has to be
    // recognised further down.
    const int previous = g_nCurPage;
    g_nCurPage = page;
    if (page == PAGE_ADVANCED) {
        window.Invalidate(RepaintArea::AdvancedRegion);
        // The controls must exist before RefreshMacroList works on them. The repaint between the
        // two steps puts the page on the screen before the list is refreshed.
        window.MacroPage().CreateMacroPageControls();
        window.RepaintNow(RepaintArea::AdvancedRegion);
        window.MacroPage().RefreshMacroList();
        window.RepaintNow(RepaintArea::AdvancedRegion);
        return;
    }
    // Only the advanced page has these controls, so they are removed just when it is the page
    // being left.
    if (previous == PAGE_ADVANCED)
        window.MacroPage().DestroyMacroPageControls();
    if (page == PAGE_COLOR)
        window.StartLedPreviewThread();
    window.Invalidate(RepaintArea::Whole);
}
