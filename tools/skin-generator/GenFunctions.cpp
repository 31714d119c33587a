// SPDX-License-Identifier: GPL-2.0-or-later
// FUN_STRING 1..54: the names of the function codes in both languages. Codes 7..10 are
// the main menu's four submenu rows; 41..52 stand for user macros (the window shows the
// macro's own name instead); 18..20, 53 and 54 are never offered.
#include "GenSpec.h"
#include "config/FunctionCodes.h"

namespace {

// Holds the display names of the function codes and copies them into the skin spec.
// FillFunctionNames first stores the table's rows, using each row's code as the index into funEn
// and funCn, then generates numbered names for the user macro range, which the table leaves out.
struct Name {
    int code;
    const char* en;
    const char* cn;
};

// The order of the rows doesn't matter, because the code and not the position picks the slot; if a
// code appeared twice, the later row would win. The texts are read back as UTF-8, so the source
// must stay in that encoding.
constexpr Name Names[] = {
    {1, "Left click", "左键单击"},
    {2, "Right click", "右键单击"},
    {3, "Middle click", "中键单击"},
    {4, "Back", "后退"},
    {5, "Forward", "前进"},
    {6, "DPI cycle", "DPI 循环"},
    {7, "More functions", "更多功能"},
    {8, "Media keys", "多媒体键"},
    {9, "My macros", "我的宏"},
    {10, "Quick macros", "快捷宏"},
    {11, "Double click", "双击"},
    {12, "Rapid fire", "连发"},
    {13, "Triple click", "三连击"},
    {14, "Report rate", "回报率切换"},
    {15, "DPI up", "DPI 加"},
    {16, "DPI down", "DPI 减"},
    {17, "Button off", "禁用按键"},
    {18, "None", "无"},
    {19, "None", "无"},
    {20, "None", "无"},
    {21, "Home page", "浏览器主页"},
    {22, "Media player", "媒体播放器"},
    {23, "E-mail", "电子邮件"},
    {24, "Volume up", "音量加"},
    {25, "Volume down", "音量减"},
    {26, "Previous track", "上一曲"},
    {27, "Next track", "下一曲"},
    {28, "Mute", "静音"},
    {29, "Play / Pause", "播放/暂停"},
    {30, "Calculator", "计算器"},
    {31, "Copy", "复制"},
    {32, "Paste", "粘贴"},
    {33, "Cut", "剪切"},
    {34, "Undo", "撤销"},
    {35, "Redo", "重做"},
    {36, "Select all", "全选"},
    {37, "Switch window", "切换窗口"},
    {38, "Show desktop", "显示桌面"},
    {39, "Open calculator", "打开计算器"},
    {40, "Open terminal", "打开终端"},
    {53, "None", "无"},
    {54, "None", "无"},
};

} // namespace

void FillFunctionNames(SkinSpec& spec)
{
    for (const Name& n : Names) {
        spec.funEn[n.code] = QString::fromUtf8(n.en);
        spec.funCn[n.code] = QString::fromUtf8(n.cn);
    }
    for (int code = FUNC_USER_MACRO_FIRST; code <= FUNC_USER_MACRO_LAST; ++code) {
        // Macro numbers count from 1: the code three above FUNC_USER_MACRO_FIRST becomes "Macro
        // 4".
        const int number = code - FUNC_USER_MACRO_FIRST + 1;
        spec.funEn[code] = QString("Macro %1").arg(number);
        spec.funCn[code] = QString::fromUtf8("宏 %1").arg(number);
    }
}
