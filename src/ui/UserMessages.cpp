// SPDX-License-Identifier: GPL-2.0-or-later
// The fixed texts of the message boxes (see UserMessages.h).
#include "ui/UserMessages.h"

#include <string>

#include "seams/Seams.h"

// Picks message texts by language, as views of string literals that stay valid while the program
// runs, and passes a text to the host.
std::string_view FileMissingText(bool english) { return english ? "Configuration file not found" : "找不到配置文件"; }

std::string_view LayoutValueMalformedText(bool english) { return english ? "Error loading ini!" : "加载ini错误！"; }

std::string_view MacroOverflowText(bool english) { return english ? "Overflow!!!" : "溢出！！！宏已满。"; }

void TellUser(std::string_view text)
{
    // Without a host the text is dropped.
    if (Host* host = TheSeams().host)
        host->ShowMessage(std::string(text));
}
