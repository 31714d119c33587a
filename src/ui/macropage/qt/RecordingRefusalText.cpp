// SPDX-License-Identifier: GPL-2.0-or-later
// The texts of a recording that could not start (see RecordingRefusalText.h).
#include "ui/macropage/qt/RecordingRefusalText.h"

namespace {

// Turns the reason a keyboard capture was refused into the message shown to the user, in English
// or Chinese. The lookup walks a constant table with one row for each reason and returns a copy of
// the text.
struct RefusalText {
    CaptureRefusal why;
    const char* english;
    const char* chinese;
};

constexpr RefusalText REFUSAL_TEXTS[] = {
    {CaptureRefusal::Unavailable,
     "Recording needs the keyboard, and this desktop does not let the program take it (no X11 display). The macro was not changed.",
     "无法录制：当前桌面不允许本程序获取键盘（没有 X11 显示）。宏未被修改。"},
    {CaptureRefusal::WindowHidden, "Recording needs the window on screen. The macro was not changed.",
     "无法录制：窗口未显示在屏幕上。宏未被修改。"},
    {CaptureRefusal::KeyboardHeld,
     "Recording needs the keyboard, and another program holds it. Close that program's menu or dialog and try again. The macro was not changed.",
     "无法录制：另一个程序正在占用键盘。请关闭该程序的菜单或对话框后重试。宏未被修改。"},
};

} // namespace

std::string RecordingRefusalText(CaptureRefusal why, bool english)
{
    for (const RefusalText& text : REFUSAL_TEXTS)
        if (text.why == why)
            return english ? text.english : text.chinese;
    // A reason without a row gets the text of row 0, so the order matters: the Unavailable row has
    // to stay first.
    return english ? REFUSAL_TEXTS[0].english : REFUSAL_TEXTS[0].chinese;
}
