// SPDX-License-Identifier: GPL-2.0-or-later
// The macro page's control names (see MacroPageNames.h).
#include "ui/macropage/MacroPageNames.h"

namespace {

constexpr MacroPageControlNames ENGLISH{"Macro name", "Macros", "Events of the selected macro", "Repeat count"};
constexpr MacroPageControlNames CHINESE{"宏名称", "宏列表", "所选宏的事件", "重复次数"};

} // namespace

const MacroPageControlNames& MacroPageControlNamesIn(bool english) { return english ? ENGLISH : CHINESE; }
