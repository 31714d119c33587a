// SPDX-License-Identifier: GPL-2.0-or-later
// The texts the windows show: the function name of a code or slot, the applied DPI and
// the advanced page's captions with their live state.
#pragma once

#include <QString>

#include <string>

#include "ui/skin/SkinLayout.h"

// A caption of the layout files (UTF-8).
QString FromUtf8(const std::string& text);

// The caption of button slot 0..5: the function name of its code, or for codes 41..52
// the name of user macro code − 41. A code outside the tables gives an empty text.
QString ButtonSlotCaption(int slot);
// The text of a function code: its name, or for codes 41..52 the name of user macro
// code − 41. A code outside the tables gives an empty text.
QString FunctionCodeText(int32_t code);

// The DPI shown on the colour page: the applied code of the current level, as a number.
QString AppliedDpiText();

// Caption k of the advanced page, with the four texts that show live state.
QString AdvancedCaption(const AdvancedAreaTable& areas, int k);
