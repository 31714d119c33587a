// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's areas for screen readers and the keyboard (see MainWindowAreas.h).
#include "ui/mainwindow/qt/MainWindowAreas.h"

#include <algorithm>

#include "config/FunctionCodes.h"
#include "config/ProfileConfig.h"
#include "config/SharedField.h"
#include "macros/MacroEdit.h"
#include "ui/look/qt/Captions.h"
#include "ui/mainwindow/AreaClick.h"
#include "ui/mainwindow/AreaNames.h"
#include "ui/MouseMessages.h"
#include "ui/PageState.h"
#include "ui/skin/AdvancedAreas.h"
#include "ui/skin/ColorAreas.h"
#include "ui/skin/MainAreas.h"

namespace {

// Arrow groups: the areas of one choice.
enum Group { TABS, PROFILES, DPI_LEVELS, WHEEL, LED_MODES };

// The reading order of the button slots down the picture of the mouse (K[k] is 25 + k).
constexpr int SLOT_READING_ORDER[] = {0, 1, 2, 5, 3, 4};
// Slot k's caption ("Left button") is area 31 + k.
constexpr int MAIN_SLOT_LABEL_FIRST = 31;
// The captions that name areas without one of their own.
constexpr int MAIN_SAVE_LABEL = 20;
constexpr int MAIN_IMPORT_LABEL = 21;
constexpr int MAIN_EXPORT_LABEL = 22;
// These three, like COLOR_DPI_LABEL below, are indexes within their own page's table, not
// window-wide ids. They serve only to look up a caption; giving one to AreaList::Add() would place
// the wrong area.
constexpr int ADVANCED_POINTER_SPEED_LABEL = 36;
constexpr int ADVANCED_WHEEL_SPEED_LABEL = 37;
constexpr int ADVANCED_FIRE_TIME_LABEL = 38;
constexpr int COLOR_DPI_LABEL = 6;

std::string Utf8(const QString& text) { return text.toStdString(); }

// DPI_SET holds a step, not a DPI: the step is turned into a code and the code into the DPI. The
// level is used as an index unchecked, so it must lie between 0 and DPI_LEVEL_COUNT - 1.
int DpiOfLevel(int level) { return DpiForCode(DpiCodeForStep(g_Config.DPI_SET[level])); }

// Collects the areas in the order of the Add() and AddSlider() calls, and that is the order of the
// finished list. Moving a call therefore moves the area for whoever walks the list.
class AreaList {
public:
    explicit AreaList(const SkinTables& tables) : m_Tables(tables), m_bEnglish(VER_SEL != 0) {}

    bool English() const { return m_bEnglish; }
    const std::string& MainCaption(int i) const { return m_Tables.m_MainAreas[i].caption; }
    std::string AdvancedText(int k) const { return Utf8(AdvancedCaption(m_Tables.m_AdvancedAreas, k)); }

    // Adds an area of a table; one the skin gives no place is left out.
    AccessibleArea* Add(int id, AreaRole role, std::string name, int group = -1)
    {
        const SkinRect rect = RectOf(id);
        // A rectangle without width or height counts as no place: left 10 with right 10 is already
        // empty. Callers that set a state afterwards must check for the null this returns.
        if (rect.right <= rect.left || rect.bottom <= rect.top)
            return nullptr;
        AccessibleArea area;
        area.id = id;
        area.role = role;
        area.name = std::move(name);
        area.rect = rect;
        area.group = group;
        // The pointer leads into the vector, and the next Add() may move its elements. Fill in the
        // state at once and do not keep the pointer.
        return &m_Areas.emplace_back(std::move(area));
    }
    // A row of steps as one slider over all of them.
    void AddSlider(int firstId, int steps, std::string name, std::string value)
    {
        // The slider goes by the id of its first step, the same id StepOfSlider() and
        // SliderStepId() look up. The other steps must have the ids that follow it without a gap.
        if (AccessibleArea* slider = Add(firstId, AreaRole::Slider, std::move(name))) {
            const SkinRect last = RectOf(firstId + steps - 1);
            // Spans the first and the last step, whichever lies further left or higher; the steps
            // between are not looked at. A first step from 10 to 20 and a last from 100 to 110
            // give 10 to 110. With one step both are the same area and nothing grows.
            slider->rect = {std::min(slider->rect.left, last.left), std::min(slider->rect.top, last.top),
                            std::max(slider->rect.right, last.right), std::max(slider->rect.bottom, last.bottom)};
            slider->value = std::move(value);
        }
    }

    std::vector<AccessibleArea> Take() { return std::move(m_Areas); }

private:
    SkinRect RectOf(int id) const
    {
        // An id tells its table as well as its index, so Add() takes main, advanced and colour ids
        // alike.
        const TableArea at = AreaOfId(id);
        switch (at.table) {
        case AreaTable::Main: return m_Tables.m_MainAreas[at.index].Rect();
        case AreaTable::Advanced: return m_Tables.m_AdvancedAreas[at.index].Rect();
        case AreaTable::Color: return m_Tables.m_ColorAreas[at.index].Rect();
        }
        // Reached only if no table matched; the empty rectangle makes Add() leave the area out.
        return {};
    }

    // Held by reference: the tables must outlive the list.
    const SkinTables& m_Tables;
    bool m_bEnglish;
    std::vector<AccessibleArea> m_Areas;
};

void AddStripTop(AreaList& list)
{
    const int page = g_nCurPage;
    const int tabs[] = {MAIN_TAB_MAIN, MAIN_TAB_ADVANCED, MAIN_TAB_COLOR};
    // p is the page number and the index into tabs at once, so tabs must keep the order of the
    // page constants. The tabs are added whatever page is shown, which lets FollowAreaChanges()
    // move a lost focus to one of them.
    for (int p = PAGE_MAIN; p <= PAGE_COLOR; ++p) {
        if (AccessibleArea* tab = list.Add(tabs[p], AreaRole::PageTab, list.MainCaption(tabs[p]), TABS))
            tab->state.selected = p == page;
    }
    for (const int language : {MAIN_CHINESE, MAIN_ENGLISH}) {
        if (AccessibleArea* button = list.Add(language, AreaRole::PushButton, list.MainCaption(language)))
            button->state.pressed = (language == MAIN_ENGLISH) == list.English();
    }
    list.Add(MAIN_WEB_SITE, AreaRole::PushButton, AreaNameText(AreaName::WebSite, list.English()));
    list.Add(MAIN_MINIMISE, AreaRole::PushButton, AreaNameText(AreaName::Minimise, list.English()));
    list.Add(MAIN_CLOSE, AreaRole::PushButton, AreaNameText(AreaName::Close, list.English()));
}

void AddProfiles(AreaList& list)
{
    for (int i = MAIN_PROFILE_FIRST; i <= MAIN_PROFILE_LAST; ++i) {
        // CurConfig counts from 1: the third button, MAIN_PROFILE_FIRST + 2, is checked when it is
        // 3.
        if (AccessibleArea* profile = list.Add(i, AreaRole::RadioButton, list.MainCaption(i), PROFILES))
            profile->state.checked = CurConfig == i - MAIN_PROFILE_FIRST + 1;
    }
}

void AddMainPage(AreaList& list)
{
    // Place and click come from the button's id, the name from a separate caption area.
    list.Add(MAIN_SAVE, AreaRole::PushButton, list.MainCaption(MAIN_SAVE_LABEL));
    list.Add(MAIN_IMPORT, AreaRole::PushButton, list.MainCaption(MAIN_IMPORT_LABEL));
    list.Add(MAIN_EXPORT, AreaRole::PushButton, list.MainCaption(MAIN_EXPORT_LABEL));

    for (const int k : SLOT_READING_ORDER) {
        // The name carries the slot's present function after the button's own caption, so it
        // changes when another function is assigned.
        const std::string name = list.MainCaption(MAIN_SLOT_LABEL_FIRST + k) + ": " + Utf8(ButtonSlotCaption(k));
        if (AccessibleArea* slot = list.Add(MAIN_SLOT_FIRST + k, AreaRole::PushButton, name))
            slot->state.hasPopup = true;
    }

    // Read once before the loop, so that every level is compared with the same value and no two
    // can come out checked.
    const int32_t current = ReadShared(g_Config.DPI_LEVEL);
    for (int j = 0; j < DPI_LEVEL_COUNT; ++j) {
        AccessibleArea* level =
            list.Add(MAIN_DPI_SELECT_FIRST + j, AreaRole::RadioButton, AreaNameText(AreaName::DpiLevel, list.English(), j),
                     DPI_LEVELS);
        if (!level)
            continue;
        level->value = DpiValueText(DpiOfLevel(j));
        level->state.checked = current == j;
        // Only an enabled level can be made current.
        level->state.disabled = g_Config.DPI_SET_EN[j] != 1;
    }
    // A second pass, so that the choice of level stays together: first the radio buttons of all
    // levels, then each level's switch followed by its slider.
    for (int j = 0; j < DPI_LEVEL_COUNT; ++j) {
        if (AccessibleArea* on = list.Add(MAIN_DPI_ENABLE_FIRST + j, AreaRole::CheckBox,
                                          AreaNameText(AreaName::DpiLevelOn, list.English(), j)))
            on->state.checked = g_Config.DPI_SET_EN[j] == 1;
        // The spoken value is the DPI, while stepping works on the raw step in DPI_SET, which
        // SLIDER_ROWS reads.
        list.AddSlider(MainDpiSegment(j, 0), DPI_STEP_COUNT, AreaNameText(AreaName::DpiLevelSteps, list.English(), j),
                       DpiValueText(DpiOfLevel(j)));
    }

    for (int i = MAIN_WHEEL_STATUS_FIRST; i <= MAIN_WHEEL_STATUS_LAST; ++i) {
        if (AccessibleArea* wheel = list.Add(i, AreaRole::RadioButton, list.MainCaption(i), WHEEL))
            wheel->state.checked = g_Config.WHEEL_STATUS == i - MAIN_WHEEL_STATUS_FIRST;
    }
}

void AddAdvancedPage(AreaList& list)
{
    for (const int k : {ADVANCED_ADD_MACRO, ADVANCED_IMPORT_MACROS, ADVANCED_EXPORT_MACROS, ADVANCED_DELETE_MACRO,
                        ADVANCED_RECORD})
        list.Add(AdvancedAreaId(k), AreaRole::PushButton, list.AdvancedText(k));
    // These only report: they stay in the list for a screen reader but are not focusable.
    for (const int k : {ADVANCED_KEY_DOWNS, ADVANCED_KEY_UPS}) {
        if (AccessibleArea* count = list.Add(AdvancedAreaId(k), AreaRole::StaticText, list.AdvancedText(k)))
            count->focusable = false;
    }
    list.Add(AdvancedAreaId(ADVANCED_SET_REPEAT), AreaRole::PushButton, list.AdvancedText(ADVANCED_SET_REPEAT));
    if (AccessibleArea* repeat = list.Add(AdvancedAreaId(ADVANCED_REPEAT_SWITCH), AreaRole::CheckBox,
                                          list.AdvancedText(ADVANCED_REPEAT_SWITCH)))
        repeat->state.checked = SelectedMacroRepeats();
    if (AccessibleArea* hold = list.Add(AdvancedAreaId(ADVANCED_MACRO_MODE2), AreaRole::CheckBox,
                                        list.AdvancedText(ADVANCED_MACRO_MODE2)))
        hold->state.checked = ReadShared(g_Config.MACRO_MODE2) != 0;
    if (AccessibleArea* note = list.Add(AdvancedAreaId(ADVANCED_RECORD_NOTE), AreaRole::StaticText,
                                        list.AdvancedText(ADVANCED_RECORD_NOTE)))
        note->focusable = false;

    // The speeds are stored from 0 and spoken from 1: a stored 0 reads "1". StepOfSlider() gives
    // the stored number, without the 1 added.
    list.AddSlider(AdvancedAreaId(ADVANCED_DPI_SPEED_FIRST), ADVANCED_SPEED_STEPS,
                   list.AdvancedText(ADVANCED_POINTER_SPEED_LABEL), std::to_string(g_Config.DPI_SPEED + 1));
    list.AddSlider(AdvancedAreaId(ADVANCED_WHEEL_SPEED_FIRST), ADVANCED_SPEED_STEPS,
                   list.AdvancedText(ADVANCED_WHEEL_SPEED_LABEL), std::to_string(g_Config.WHEEL_SPEED + 1));
    list.Add(AdvancedAreaId(ADVANCED_FIRE_TIME_MINUS), AreaRole::PushButton,
             AreaNameText(AreaName::FireTimeDown, list.English()));
    // One area and not a row of steps, so it has no entry in SLIDER_ROWS: StepArea() catches its
    // id first and clicks plus or minus instead. Its value is the caption of the text area.
    list.AddSlider(AdvancedAreaId(ADVANCED_FIRE_TIME_TRACK), 1, list.AdvancedText(ADVANCED_FIRE_TIME_LABEL),
                   list.AdvancedText(ADVANCED_FIRE_TIME_TEXT));
    list.Add(AdvancedAreaId(ADVANCED_FIRE_TIME_PLUS), AreaRole::PushButton,
             AreaNameText(AreaName::FireTimeUp, list.English()));
}

void AddColorPage(AreaList& list, const SkinTables& tables)
{
    for (int m = 0; m < COLOR_LED_MODE_COUNT; ++m) {
        if (AccessibleArea* mode =
                list.Add(ColorAreaId(m), AreaRole::RadioButton, tables.m_ColorAreas[m].caption, LED_MODES))
            mode->state.checked = g_Config.LED_STATUS == m;
    }
    // The place is the value's area, the name its label's caption. The applied DPI arrives as
    // text; toInt() makes 0 of text that is no number.
    if (AccessibleArea* dpi = list.Add(ColorAreaId(COLOR_DPI_VALUE), AreaRole::StaticText,
                                       tables.m_ColorAreas[COLOR_DPI_LABEL].caption)) {
        dpi->value = DpiValueText(AppliedDpiText().toInt());
        dpi->focusable = false;
    }
}

void AddStripBottom(AreaList& list)
{
    list.Add(MAIN_DEFAULTS, AreaRole::PushButton, list.MainCaption(MAIN_DEFAULTS));
    if (g_nCurPage == PAGE_MAIN) {
        // The state line reports; where a click explains what to do, it is a button.
        const MouseConnection state = CurrentMouseConnection();
        // The line keeps its id while its role and focusability change with the connection, so it
        // can stop being focusable while it has the focus.
        const bool helps = state != MouseConnection::Connected;
        if (AccessibleArea* line = list.Add(MAIN_MOUSE_STATE, helps ? AreaRole::PushButton : AreaRole::StaticText,
                                            MouseStateLine(state, list.English())))
            line->focusable = helps;
    }
    list.Add(MAIN_HIDE, AreaRole::PushButton, list.MainCaption(MAIN_HIDE));
    list.Add(MAIN_APPLY, AreaRole::PushButton, list.MainCaption(MAIN_APPLY));
}

// The step is fetched through a function, so each lookup sees the configuration as it is then and
// not as it was when the table was built.
struct SliderRow {
    int firstId;
    int steps;
    int (*current)();
};

// Each firstId must equal the one given to AddSlider(). A slider without a row here gets -1 from
// both lookups, and StepArea() then does nothing. The DPI rows are written out for levels 0 to 3;
// a further level needs its own.
const SliderRow SLIDER_ROWS[] = {
    {MainDpiSegment(0, 0), DPI_STEP_COUNT, [] { return int{g_Config.DPI_SET[0]}; }},
    {MainDpiSegment(1, 0), DPI_STEP_COUNT, [] { return int{g_Config.DPI_SET[1]}; }},
    {MainDpiSegment(2, 0), DPI_STEP_COUNT, [] { return int{g_Config.DPI_SET[2]}; }},
    {MainDpiSegment(3, 0), DPI_STEP_COUNT, [] { return int{g_Config.DPI_SET[3]}; }},
    {AdvancedAreaId(ADVANCED_DPI_SPEED_FIRST), ADVANCED_SPEED_STEPS, [] { return int{g_Config.DPI_SPEED}; }},
    {AdvancedAreaId(ADVANCED_WHEEL_SPEED_FIRST), ADVANCED_SPEED_STEPS, [] { return int{g_Config.WHEEL_SPEED}; }},
};

// Matches only the id of a row's first step; the id of a step further along finds nothing.
const SliderRow* RowOf(int sliderId)
{
    for (const SliderRow& row : SLIDER_ROWS) {
        if (row.firstId == sliderId)
            return &row;
    }
    return nullptr;
}

} // namespace

// Builds the list anew from the present page and configuration at each call, so two calls can be
// compared to find what changed. The strips and profiles frame the page's own areas; a page number
// outside the three leaves just those.
std::vector<AccessibleArea> MainWindowAreas(const SkinTables& tables)
{
    AreaList list(tables);
    AddStripTop(list);
    AddProfiles(list);
    switch (g_nCurPage) {
    case PAGE_MAIN: AddMainPage(list); break;
    case PAGE_ADVANCED: AddAdvancedPage(list); break;
    case PAGE_COLOR: AddColorPage(list, tables); break;
    default: break;
    }
    AddStripBottom(list);
    return list.Take();
}

// Returns the step counted from 0, or -1 for an id that is no slider's; StepArea() relies on that
// -1 to stop.
int StepOfSlider(int sliderId)
{
    const SliderRow* row = RowOf(sliderId);
    return row ? row->current() : -1;
}

int SliderStepId(int sliderId, int step)
{
    const SliderRow* row = RowOf(sliderId);
    // A step past either end gives -1 and so no click, which stops a slider at its ends without
    // wrapping. In a row of 10 steps, step 9 gives sliderId + 9 and step 10 gives -1.
    return row && step >= 0 && step < row->steps ? sliderId + step : -1;
}
