// SPDX-License-Identifier: GPL-2.0-or-later
// The two interface fonts: g_fontEnglish for VER_SEL != 0 and g_fontChinese for
// VER_SEL = 0. Made once at the window's initialisation and kept for its life.
#pragma once

#include <QFont>

extern QFont g_fontEnglish; // "Consolas", a 14-px cell (ascent + descent), 7 px wide, fixed pitch
extern QFont g_fontChinese; // "宋体", 12 px high, 6 px wide

// Asks for the product's faces; where they are not installed, fontconfig substitutes
// (a monospace face for Consolas, a Song/Ming face for 宋体) take their place.
void CreateInterfaceFonts();

// The font of the current language (VER_SEL).
const QFont& LanguageFont();
// The font of the macro page's lists and boxes: the English face, or for Chinese a sans
// face with CJK glyphs where one is installed (the Chinese face otherwise), same size.
QFont ChildControlFont();
// The height of a list line in that font: its cell, with a gap between Chinese lines.
int ChildControlRowHeight(const QFont& font);

// Back to default fonts. For tests.
void ResetInterfaceFonts();
