// SPDX-License-Identifier: GPL-2.0-or-later
// The images of the default skin, one function per window or page and look.
#pragma once

#include <QColor>
#include <QImage>

#include "GenTheme.h"

QImage DrawMainPage(Look look);
QImage DrawAdvancedPage(Look look);
// The colour page's look, with the LED preview (colour area 11) in the given colour.
QImage DrawColorPage(Look look, const QColor& led);
// Dark inside, white outside; hard edges.
QImage DrawMainMask();

QImage DrawMenu(int rows, Look look, bool submenuArrows);
QImage DrawMenuMask(int rows);
QImage DrawWarning(Look look);
QImage DrawWarningMask();

// The LED preview colours (blue, pink, red, purple follow the DPI levels 0..3).
namespace Led {
inline const QColor Pink{0xFF, 0x3F, 0xC8};
inline const QColor Red{0xFF, 0x26, 0x26};
inline const QColor Purple{0x8C, 0x2B, 0xFF};
inline const QColor Blue{0x2A, 0x6B, 0xFF};
inline const QColor Gray{0x4A, 0x4E, 0x57};
} // namespace Led
