/*
 * Turns pointer events in the main window into profile edits, page switches and window commands. A
 * move hit-tests the pointer against three area tables and stores the results in the hover
 * globals; a press or release then acts on those stored areas, not on its own coordinates, so a
 * move must come first. Edits, tabs and file dialogs run on the press, while commands such as
 * apply, hide, profile choice and language run on the release. No main-table area is handled by
 * both, so one click on it acts once.
 */
#include "ui/MainInteraction.h"

#include <algorithm>

#include "config/AppPaths.h"
#include "config/ConfigRules.h"
#include "config/ConfigStore.h"
#include "config/ProfileConfig.h"
#include "device/ApplyConfiguration.h"
#include "ui/HitTest.h"
#include "ui/PageState.h"
#include "ui/SkinLayout.h"
#include "ui/WebSiteCommand.h"

namespace {

// Hit-test ranges: the main page tests its whole table up to the last active area, the
// other pages only the shared strip of the main table.
constexpr int MAIN_LAST_ON_MAIN_PAGE = 114;
constexpr int MAIN_LAST_ON_OTHER_PAGES = 19;
constexpr int ADVANCED_LAST = 37;
constexpr int COLOR_LAST = 4;

// Main table.
enum MainArea : int {
    AREA_SAVE = 0,
    AREA_HIDE = 2,
    AREA_APPLY = 3,
    AREA_PROFILE_FIRST = 4,
    AREA_PROFILE_LAST = 8,
    AREA_TAB_MAIN = 9,
    AREA_TAB_ADVANCED = 10,
    AREA_TAB_COLOR = 11,
    AREA_MINIMISE = 12,
    AREA_CLOSE = 13,
    AREA_IMPORT = 14,
    AREA_EXPORT = 15,
    AREA_DEFAULTS = 16,
    AREA_CHINESE = 17,
    AREA_ENGLISH = 18,
    AREA_WEB_SITE = 19,
    AREA_WHEEL_STATUS_0 = 41,
    AREA_WHEEL_STATUS_1 = 42,
    AREA_DPI_ENABLE_FIRST = 46,
    AREA_DPI_SELECT_FIRST = 54,
    AREA_DPI_STEP_FIRST = 66,
    AREA_DPI_STEP_LAST = 113,
};

// Advanced table.
enum AdvancedArea : int {
    AREA_DPI_SPEED_FIRST = 8,
    AREA_WHEEL_SPEED_FIRST = 18,
    AREA_FIRE_TIME_TRACK = 30,
    AREA_FIRE_TIME_PLUS = 31,
    AREA_FIRE_TIME_MINUS = 32,
};
constexpr int SPEED_STEPS = 10;

// Colour table: areas 0..3 choose the lighting mode.
constexpr int LED_MODE_COUNT = 4;

// The first value is included, first + count is not: InRange(17, 8, 10) holds and InRange(18, 8,
// 10) does not, so the DPI speed and wheel speed areas can adjoin.
bool InRange(int value, int first, int count) { return value >= first && value < first + count; }

RepaintArea PageRepaintArea() { return g_nCurPage == PAGE_ADVANCED ? RepaintArea::AdvancedRegion : RepaintArea::Whole; }

void RepaintOnChange(int hover, int& previous, MainWindowActions& window)
{
    if (hover == previous)
        return;
    window.RepaintNow(PageRepaintArea());
    previous = hover;
}

void PressOnMainPage(int x, int y, MainWindowActions& window)
{
    const int area = g_nHoverMain;
    if (area == NO_AREA) {
        window.StartDrag(x, y);
    } else if (area == AREA_SAVE) {
        SaveProfile(ConfigPath(), CurConfig);
        window.Invalidate(RepaintArea::Whole);
    } else if (area == AREA_TAB_ADVANCED || area == AREA_TAB_COLOR) {
        SwitchPage(area == AREA_TAB_ADVANCED ? PAGE_ADVANCED : PAGE_COLOR, window);
    } else if (area == AREA_IMPORT) {
        ImportProfile(window.Dialogs(), window);
    } else if (area == AREA_EXPORT) {
        ExportProfile(window.Dialogs(), window);
    } else if (area == AREA_WHEEL_STATUS_0 || area == AREA_WHEEL_STATUS_1) {
        // No repaint is asked for here: OnLButtonDown has already invalidated the whole window,
        // and that paint comes after this store.
        g_Config.WHEEL_STATUS = area - AREA_WHEEL_STATUS_0;
    } else if (InRange(area, AREA_DPI_ENABLE_FIRST, DPI_LEVEL_COUNT)) {
        ToggleDpiLevel(area - AREA_DPI_ENABLE_FIRST);
    } else if (InRange(area, AREA_DPI_SELECT_FIRST, DPI_LEVEL_COUNT)) {
        SelectDpiLevel(area - AREA_DPI_SELECT_FIRST);
    } else if (area >= AREA_DPI_STEP_FIRST && area <= AREA_DPI_STEP_LAST) {
        const int index = area - AREA_DPI_STEP_FIRST;
        // Areas run through all steps of one level before the next: area 66 gives level 0, step 0,
        // and area 66 + DPI_STEP_COUNT gives level 1, step 0.
        SetDpiStep(index / DPI_STEP_COUNT, index % DPI_STEP_COUNT);
        window.Invalidate(RepaintArea::Whole);
    }
}

void PressOnAdvancedPage(int x, int y, MainWindowActions& window)
{
    // The strip's tabs are looked at before the page's own table, and the return keeps an advanced
    // area under the same point from also being changed.
    if (g_nHoverMain == AREA_TAB_MAIN || g_nHoverMain == AREA_TAB_COLOR) {
        SwitchPage(g_nHoverMain == AREA_TAB_MAIN ? PAGE_MAIN : PAGE_COLOR, window);
        return;
    }
    const int area = g_nHoverAdvanced;
    if (area == NO_AREA) {
        // Both tables must miss: a press on a strip button that acts on release must not move the
        // window.
        if (g_nHoverMain == NO_AREA)
            window.StartDrag(x, y);
    } else if (InRange(area, AREA_DPI_SPEED_FIRST, SPEED_STEPS)) {
        // Area 8 stores 0 and area 17 stores 9.
        g_Config.DPI_SPEED = static_cast<uint8_t>(area - AREA_DPI_SPEED_FIRST);
    } else if (InRange(area, AREA_WHEEL_SPEED_FIRST, SPEED_STEPS)) {
        g_Config.WHEEL_SPEED = static_cast<uint8_t>(area - AREA_WHEEL_SPEED_FIRST);
    } else if (area == AREA_FIRE_TIME_TRACK) {
        // The hovered area comes from the last move; a press left of the track (no move
        // in between) counts as its left edge rather than wrapping round to the top.
        const SkinArea& track = window.Skin().m_AdvancedAreas[AREA_FIRE_TIME_TRACK];
        const int offset = std::max(x - track.x, 0);
        // With a track at x 100 and width 200, a press at 150 passes 50 of 200 and a press at 95
        // passes 0 of 200.
        SetFireTimeFromSlider(static_cast<unsigned>(offset), static_cast<unsigned>(std::max(track.width, 0)));
        window.Invalidate(RepaintArea::AdvancedRegion);
    } else if (area == AREA_FIRE_TIME_PLUS) {
        IncrementFireTime();
        window.Invalidate(RepaintArea::AdvancedRegion);
    } else if (area == AREA_FIRE_TIME_MINUS) {
        DecrementFireTime();
        window.Invalidate(RepaintArea::AdvancedRegion);
    }
}

void PressOnColorPage(int x, int y, MainWindowActions& window)
{
    if (g_nHoverMain == AREA_TAB_MAIN || g_nHoverMain == AREA_TAB_ADVANCED) {
        SwitchPage(g_nHoverMain == AREA_TAB_MAIN ? PAGE_MAIN : PAGE_ADVANCED, window);
        return;
    }
    // Areas 0..3 are the mode itself; a colour area from 4 up sets nothing and starts no drag.
    if (g_nHoverColor >= 0 && g_nHoverColor < LED_MODE_COUNT)
        g_Config.LED_STATUS = static_cast<uint8_t>(g_nHoverColor);
    else if (g_nHoverColor == NO_AREA && g_nHoverMain == NO_AREA)
        window.StartDrag(x, y);
}

} // namespace

void OnMouseMove(int x, int y, MainWindowActions& window)
{
    const SkinTables& skin = window.Skin();
    g_nHoverMain = HitTestAreas(x, y, skin.m_MainAreas,
                                g_nCurPage == PAGE_MAIN ? MAIN_LAST_ON_MAIN_PAGE : MAIN_LAST_ON_OTHER_PAGES);
    g_nHoverColor = HitTestAreas(x, y, skin.m_ColorAreas, COLOR_LAST);
    g_nHoverAdvanced = HitTestAreas(x, y, skin.m_AdvancedAreas, ADVANCED_LAST);

    // All three hovers are stored before the first repaint, because RepaintNow paints at once and
    // painting reads them.
    RepaintOnChange(g_nHoverMain, g_nLastHoverMain, window);
    RepaintOnChange(g_nHoverColor, g_nLastHoverColor, window);
    RepaintOnChange(g_nHoverAdvanced, g_nLastHoverAdvanced, window);
}

void OnLButtonDown(int x, int y, MainWindowActions& window)
{
    if (g_nHoverMain != NO_AREA || g_nHoverColor != NO_AREA || g_nHoverAdvanced != NO_AREA) {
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
    g_bLButtonDown = false;
    window.Invalidate(RepaintArea::Whole);

    const int area = g_nHoverMain;
    if (area == AREA_HIDE) {
        // The window is about to leave the screen, so its hover is forgotten: a press after it
        // returns, with no move before it, finds no main area.
        g_nHoverMain = NO_AREA;
        // Hiding gives up edits that were not applied, while AREA_CLOSE below hides the window and
        // leaves the record as edited.
        RevertToApplied();
        window.HideToTray();
        window.Invalidate(RepaintArea::Whole);
    } else if (area == AREA_APPLY) {
        ApplyConfiguration();
    } else if (area >= AREA_PROFILE_FIRST && area <= AREA_PROFILE_LAST) {
        SelectProfile(area - AREA_PROFILE_FIRST + 1, window);
    } else if (area == AREA_MINIMISE) {
        g_nHoverMain = NO_AREA;
        window.Minimise();
    } else if (area == AREA_CLOSE) {
        g_nHoverMain = NO_AREA;
        window.HideToTray();
    } else if (area == AREA_DEFAULTS) {
        RestoreDefaults(window);
    } else if (area == AREA_CHINESE || area == AREA_ENGLISH) {
        SwitchLanguage(area == AREA_ENGLISH, window);
    } else if (area == AREA_WEB_SITE) {
        OpenWebSite();
    }
}

void SwitchPage(int page, MainWindowActions& window)
{
    // Stored before anything else: painting reads the page from it, and the LED preview thread
    // watches it to know when to stop, so a thread started before this store could see the old
    // page and end at once.
    g_nCurPage = page;
    if (page == PAGE_ADVANCED) {
        window.Invalidate(RepaintArea::AdvancedRegion);
        window.RepaintNow(RepaintArea::AdvancedRegion);
        return;
    }
    if (page == PAGE_COLOR)
        window.StartLedPreviewThread();
    window.Invalidate(RepaintArea::Whole);
}
