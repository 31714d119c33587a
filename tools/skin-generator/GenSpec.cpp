// SPDX-License-Identifier: GPL-2.0-or-later
#include "GenSpec.h"

namespace {

// Builds the one table of rectangles and captions that the layout writer turns into files.
// MakeSpec starts from an empty SkinSpec and runs one filler per page, and each filler puts its
// entries in place through Set, which overwrites the whole AreaSpec. Indexes come from the layout
// constants, so an entry's place in its array is also its key in the written file. LabelUnused
// then names the entries no filler touched, and TheSpec keeps the finished result for the life of
// the program. Rectangles are in pixels of the page image, given as x, y, width, height.
void Set(AreaSpec& a, QRect r, const char* label, const QString& en = {}, const QString& cn = {})
{
    a = {r, en, cn, label};
}

// Every entry is written, so the areas left out get a label too.
template <std::size_t N>
void LabelUnused(std::array<AreaSpec, N>& areas)
{
    // Only the label changes here. The rectangle of such an entry stays empty, so it is written as
    // 0,0,0,0 and takes no room on the page.
    for (AreaSpec& a : areas)
        if (a.label.isEmpty())
            a.label = "unused";
}

// The strip (main 0..19) is drawn the same on every page; 0, 14, 15 act on the main page
// only, so the main page draws them in the sidebar and the other pages leave the place
// blank and their captions empty (the labels 20..22 are main-page captions).
void FillMain(SkinSpec& s)
{
    auto& m = s.main;
    // The button itself has no caption because MAIN_LABEL_SAVE carries the text. That label starts
    // at x 52, which keeps the left 36 pixels of the button free of text; import and export work
    // the same way.
    Set(m[MAIN_SAVE], {16, 364, 148, 34}, "save");
    Set(m[MAIN_TITLE_PROFILES], {16, 70, 148, 22}, "profiles", "PROFILES", QString::fromUtf8("配置方案"));
    Set(m[MAIN_HIDE], {704, 594, 128, 36}, "hide", "Cancel", QString::fromUtf8("取消"));
    Set(m[MAIN_APPLY], {844, 594, 140, 36}, "apply", "APPLY", QString::fromUtf8("应用"));
    // Buttons are 36 high at a pitch of 44, so 8 pixels stay between them: k = 0 starts at y 98, k
    // = 1 at 142. The column has to end above the PROFILE FILE title at y 336; a button at k = 4
    // would end at 309, one at k = 5 would run into the title.
    for (int k = 0; k < PROFILE_COUNT; ++k)
        Set(m[MAIN_PROFILE_FIRST + k], {16, 98 + k * 44, 148, 36}, "profile", QString("Profile %1").arg(k + 1),
            QString::fromUtf8("配置 %1").arg(k + 1));
    Set(m[MAIN_TAB_MAIN], {200, 10, 156, 40}, "tab_main", "BUTTONS & DPI", QString::fromUtf8("按键与 DPI"));
    Set(m[MAIN_TAB_ADVANCED], {362, 10, 156, 40}, "tab_advanced", "MACROS & SPEED", QString::fromUtf8("宏与速度"));
    Set(m[MAIN_TAB_COLOR], {524, 10, 156, 40}, "tab_color", "LIGHTING", QString::fromUtf8("灯光"));
    Set(m[MAIN_MINIMISE], {900, 13, 38, 30}, "minimise");
    Set(m[MAIN_CLOSE], {944, 13, 38, 30}, "close");
    Set(m[MAIN_IMPORT], {16, 404, 148, 34}, "import");
    Set(m[MAIN_EXPORT], {16, 444, 148, 34}, "export");
    Set(m[MAIN_DEFAULTS], {16, 594, 164, 36}, "defaults", "Restore defaults", QString::fromUtf8("恢复默认"));
    // The bottom bar between "Restore defaults" and Cancel: the program writes the mouse's
    // state there (main page only).
    Set(m[MAIN_MOUSE_STATE], {196, 594, 492, 36}, "mouse_state");
    // Both language buttons carry the same caption in both files, so users find their own language
    // whichever one is showing.
    Set(m[MAIN_CHINESE], {736, 15, 46, 28}, "chinese", QString::fromUtf8("中文"), QString::fromUtf8("中文"));
    Set(m[MAIN_ENGLISH], {786, 15, 46, 28}, "english", "EN", "EN");
    Set(m[MAIN_WEB_SITE], {848, 13, 38, 30}, "website");
    Set(m[MAIN_LABEL_SAVE], {52, 364, 108, 34}, "label", "Save", QString::fromUtf8("保存"));
    Set(m[MAIN_LABEL_IMPORT], {52, 404, 108, 34}, "label", "Import", QString::fromUtf8("导入"));
    Set(m[MAIN_LABEL_EXPORT], {52, 444, 108, 34}, "label", "Export", QString::fromUtf8("导出"));
    Set(m[MAIN_TITLE_PROFILE_FILE], {16, 336, 148, 22}, "label", "PROFILE FILE", QString::fromUtf8("配置文件"));

    static const char* slotEn[] = {"Left button", "Right button", "Wheel button",
                                   "Side button (front)", "Side button (rear)", "Top button"};
    static const char* slotCn[] = {"左键", "右键", "滚轮键", "侧键（前）", "侧键（后）", "顶部键"};
    // Boxes from top to bottom in the order of the buttons on the drawing, so that no
    // two call-out lines cross: left, right, wheel, top, side front, side rear.
    static const int row[] = {0, 1, 2, 4, 5, 3};
    for (int k = 0; k < BUTTON_COUNT; ++k) {
        // A row takes 52 pixels, an 18 high name, a gap of 2 and a 32 high slot, which leaves 6
        // before the next name.
        const int y = 110 + row[k] * 58;
        Set(m[MAIN_SLOT_LABEL_FIRST + k], {402, y, 180, 18}, "label", slotEn[k], QString::fromUtf8(slotCn[k]));
        Set(m[MAIN_SLOT_FIRST + k], {402, y + 20, 180, 32}, "button_slot");
    }
    Set(m[MAIN_TITLE_BUTTONS], {192, 74, 400, 24}, "label", "BUTTON ASSIGNMENT", QString::fromUtf8("按键设置"));

    Set(m[MAIN_WHEEL_STATUS_FIRST], {612, 462, 182, 34}, "wheel_status0", "Standard", QString::fromUtf8("标准"));
    Set(m[MAIN_WHEEL_STATUS_LAST], {802, 462, 182, 34}, "wheel_status1", "Alternate", QString::fromUtf8("备用"));
    Set(m[MAIN_TITLE_WHEEL], {612, 432, 372, 24}, "label", "SCROLL WHEEL", QString::fromUtf8("滚轮模式"));
    Set(m[MAIN_NOTE_APPLY], {612, 526, 372, 22}, "label", "Settings reach the mouse when you press APPLY.",
        QString::fromUtf8("点击“应用”后设置才会写入鼠标。"));

    Set(m[MAIN_TITLE_DPI], {612, 74, 372, 24}, "label", "DPI LEVELS", QString::fromUtf8("DPI 档位"));
    Set(m[MAIN_HEADING_DPI_ENABLE], {612, 104, 42, 18}, "label", "ON", QString::fromUtf8("启用"));
    Set(m[MAIN_HEADING_DPI_SELECT], {656, 104, 44, 18}, "label", "LEVEL", QString::fromUtf8("档位"));
    Set(m[MAIN_NOTE_DPI], {612, 380, 372, 22}, "label", "Click a segment to set the level's DPI.",
        QString::fromUtf8("点击刻度设置该档位的 DPI。"));
    // The 32 high level button starts 4 pixels above the 24 high switch so that both are centred
    // on y + 12. Row j = 3 has y = 316 and its level button ends at 343, above the note at 380.
    for (int j = 0; j < DPI_LEVEL_COUNT; ++j) {
        const int y = 160 + j * 52;
        Set(m[MAIN_DPI_ENABLE_FIRST + j], {612, y, 42, 24}, "dpi_enable");
        Set(m[MAIN_DPI_SELECT_FIRST + j], {662, y - 4, 32, 32}, "dpi_level");
        // Segments are 21 wide at a pitch of 23, leaving a gap of 2. Segment st = 11 would cover x
        // 957 to 977, still inside the column's right edge at 984.
        for (int st = 0; st < DPI_STEP_COUNT; ++st)
            Set(m[MainDpiSegment(j, st)], {704 + st * 23, y, 21, 24}, "dpi_step");
    }
    // The mouse drawing's six buttons, lit from the over image while a slot is hovered.
    const QRect highlight[BUTTON_COUNT] = {{214, 122, 48, 112}, {286, 122, 48, 112}, {262, 140, 24, 60},
                                           {204, 252, 16, 44},  {204, 302, 16, 44},  {262, 204, 24, 30}};
    // highlight[k] belongs to the same button as slot k, so its order must follow slotEn and not
    // the screen rows. The rectangles touch but do not overlap: the wheel fills x 262 to 285,
    // between the left button ending at 261 and the right one starting at 286. An overlap would
    // light part of a neighbour as well.
    for (int k = 0; k < BUTTON_COUNT; ++k)
        Set(m[MAIN_SLOT_HIGHLIGHT_FIRST + k], highlight[k], "slot_highlight");
    LabelUnused(m);
}

// The page has three columns: macros from x 200 to 419, events from 436 to 715, speeds from 732 to
// 987. A change of width in one has to stay within its column.
void FillAdvanced(SkinSpec& s)
{
    auto& a = s.advanced;
    // Import, Export and Delete are 70 wide with gaps of 5, at x 200, 275 and 350, and so end
    // flush with the macro list at 419. They start 8 pixels below the list, which ends at y 403.
    Set(a[ADVANCED_IMPORT_MACROS], {200, 412, 70, 30}, "import_macros", "Import", QString::fromUtf8("导入"));
    Set(a[ADVANCED_EXPORT_MACROS], {275, 412, 70, 30}, "export_macros", "Export", QString::fromUtf8("导出"));
    Set(a[ADVANCED_ADD_MACRO], {356, 104, 64, 28}, "add_macro", "+ Add", QString::fromUtf8("添加"));
    Set(a[ADVANCED_DELETE_MACRO], {350, 412, 70, 30}, "delete_macro", "Delete", QString::fromUtf8("删除"));
    Set(a[ADVANCED_RECORD], {436, 412, 132, 30}, "record", "Record", QString::fromUtf8("录制"));
    Set(a[ADVANCED_SET_REPEAT], {410, 456, 62, 30}, "set_repeat", "Set", QString::fromUtf8("设置"));
    Set(a[ADVANCED_REPEAT_SWITCH], {480, 456, 236, 30}, "repeat_switch", "Repeat selected macro",
        QString::fromUtf8("循环播放所选宏"));
    Set(a[ADVANCED_MACRO_MODE2], {200, 498, 516, 30}, "macro_mode2", "All macros: repeat while held",
        QString::fromUtf8("所有宏：按住按键时重复"));
    // Both speed scales share the same x positions, 22 wide at a pitch of 25, so their steps line
    // up under each other. Step i = 9 would end at x 982, within the titles' right edge at 987.
    for (int i = 0; i < ADVANCED_SPEED_STEPS; ++i) {
        Set(a[ADVANCED_DPI_SPEED_FIRST + i], {736 + i * 25, 104, 22, 30}, "pointer_speed");
        Set(a[ADVANCED_WHEEL_SPEED_FIRST + i], {736 + i * 25, 180, 22, 30}, "wheel_speed");
    }
    Set(a[ADVANCED_TITLE_MACROS], {200, 74, 220, 24}, "label", "MACROS", QString::fromUtf8("宏列表"));
    Set(a[ADVANCED_TITLE_EVENTS], {436, 74, 280, 24}, "label", "EVENTS", QString::fromUtf8("事件"));
    // The track is 18 high and the buttons beside it 30, so it starts 6 lower to share their
    // middle line. It keeps 6 pixels from each: minus ends at 765, the track runs from 772 to 941,
    // plus starts at 948.
    Set(a[ADVANCED_FIRE_TIME_TRACK], {772, 262, 170, 18}, "fire_time_track");
    Set(a[ADVANCED_FIRE_TIME_PLUS], {948, 256, 30, 30}, "fire_time_plus");
    Set(a[ADVANCED_FIRE_TIME_MINUS], {736, 256, 30, 30}, "fire_time_minus");
    Set(a[ADVANCED_FIRE_TIME_TEXT], {736, 292, 242, 24}, "fire_time_text", "50ms", "50ms");
    Set(a[ADVANCED_LABEL_REPEAT_COUNT], {200, 456, 120, 30}, "label", "Repeat count", QString::fromUtf8("重复次数"));
    // The English note is divided by semicolons because a comma separates the fields of an entry,
    // and ValidateSpec refuses a caption that holds one.
    Set(a[ADVANCED_NOTE_RECORD], {200, 540, 516, 24}, "label", "Pick a macro and press Record; type; press Stop.",
        QString::fromUtf8("选中宏后点击“录制”并按键，点击“停止”结束。"));
    Set(a[ADVANCED_TITLE_DPI_SPEED], {732, 74, 256, 24}, "label", "POINTER SPEED", QString::fromUtf8("指针速度"));
    Set(a[ADVANCED_TITLE_WHEEL_SPEED], {732, 150, 256, 24}, "label", "SCROLL SPEED", QString::fromUtf8("滚动速度"));
    Set(a[ADVANCED_TITLE_FIRE_TIME], {732, 226, 256, 24}, "label", "RAPID FIRE INTERVAL", QString::fromUtf8("连发间隔"));
    Set(a[ADVANCED_NOTE_FIRE_TIME], {732, 330, 256, 20}, "label", "Used by Rapid fire buttons",
        QString::fromUtf8("用于连发按键"));
    Set(a[ADVANCED_NOTE_SPEEDS], {732, 380, 256, 20}, "label", "Speeds change on APPLY", QString::fromUtf8("速度在应用后生效"));
    Set(a[ADVANCED_KEY_DOWNS], {572, 412, 70, 30}, "key_downs", "[↓] 0", QString::fromUtf8("[↓] 0"));
    Set(a[ADVANCED_KEY_UPS], {646, 412, 70, 30}, "key_ups", "[↑] 0", QString::fromUtf8("[↑] 0"));
    LabelUnused(a);
    // These four are plain rectangles without captions. They stay out of the area array because
    // WriteLayoutFiles puts them in the [EDIT] and [MACRODISPLAY] sections instead.
    s.nameEdit = {200, 104, 150, 28};
    s.macroList = {200, 140, 220, 264};
    s.eventList = {436, 104, 280, 300};
    s.repeatEdit = {324, 456, 80, 30};
}

void FillColor(SkinSpec& s)
{
    auto& c = s.color;
    static const char* modeEn[] = {"Colour cycle - slow", "Colour cycle - fast", "Steady - DPI colour", "Off"};
    static const char* modeCn[] = {"循环变色（慢）", "循环变色（快）", "常亮（DPI 颜色）", "关闭"};
    // The effects are stored at index k itself, so they must remain the first entries of the
    // array. Each mode needs a caption in both modeEn and modeCn at the same index. Mode k = 3
    // spans y 272 to 315, above the next title at 344.
    for (int k = 0; k < COLOR_LED_MODE_COUNT; ++k)
        Set(c[k], {600, 110 + k * 54, 384, 44}, "led_mode", modeEn[k], QString::fromUtf8(modeCn[k]));
    Set(c[COLOR_TITLE_LED_MODE], {600, 74, 384, 24}, "label", "LIGHTING EFFECT", QString::fromUtf8("灯光效果"));
    Set(c[COLOR_TITLE_DPI], {600, 344, 384, 24}, "label", "CURRENT DPI", QString::fromUtf8("当前 DPI"));
    Set(c[COLOR_TITLE_LEVEL_COLOURS], {600, 440, 384, 22}, "label", "DPI level colours", QString::fromUtf8("DPI 档位颜色"));
    Set(c[COLOR_NOTE_APPLY], {600, 530, 384, 22}, "label", "The mouse lights up after APPLY.",
        QString::fromUtf8("点击“应用”后鼠标灯光生效。"));
    Set(c[COLOR_DPI_VALUE], {600, 374, 384, 52}, "dpi_value");
    Set(c[COLOR_TITLE_PREVIEW], {200, 74, 380, 24}, "label", "LIVE PREVIEW", QString::fromUtf8("实时预览"));
    Set(c[COLOR_LED_PREVIEW], {210, 110, 360, 450}, "led_preview");
    LabelUnused(c);
}

// Coordinates count from the corner of the 440 by 190 warning window. The two buttons sit
// symmetrically, with 56 pixels outside each and 32 between them.
void FillWarning(SkinSpec& s)
{
    Set(s.warning[WARNING_OK], {56, 128, 148, 38}, "ok", "Continue", QString::fromUtf8("继续"));
    Set(s.warning[WARNING_CANCEL], {236, 128, 148, 38}, "cancel", "Cancel", QString::fromUtf8("取消"));
    // The Chinese text uses the full-width comma, a different character from the field separator,
    // so it passes ValidateSpec.
    Set(s.warning[WARNING_MESSAGE], {16, 66, 408, 40}, "message", "This is the last Left click button. Change it?",
        QString::fromUtf8("其他按键都不是左键，仍要修改吗？"));
}

// The four page fillers write separate parts of the spec, so their order among themselves does not
// matter. FillFunctionNames has to supply both name arrays, since ValidateSpec rejects an empty
// name from code 1 on.
SkinSpec MakeSpec()
{
    SkinSpec s;
    FillMain(s);
    FillAdvanced(s);
    FillColor(s);
    FillWarning(s);
    FillFunctionNames(s);
    return s;
}

} // namespace

const SkinSpec& TheSpec()
{
    // Built on the first call and shared from then on. The reference stays valid until the program
    // ends, so callers may keep it.
    static const SkinSpec spec = MakeSpec();
    return spec;
}
