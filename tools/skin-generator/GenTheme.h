// SPDX-License-Identifier: GPL-2.0-or-later
// The default skin's look: one dark theme with a crimson accent, and the few shapes
// every page is built from (panels, buttons in their three looks, switches, icons).
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>

enum class Look { Normal, Over, Down };

namespace Theme {
inline const QColor Background{0x10, 0x12, 0x16};
inline const QColor BarFill{0x17, 0x1A, 0x20};
inline const QColor Panel{0x18, 0x1B, 0x21};
inline const QColor PanelEdge{0x2A, 0x2F, 0x38};
inline const QColor Control{0x21, 0x25, 0x2D};
inline const QColor ControlEdge{0x36, 0x3C, 0x47};
inline const QColor ControlOver{0x2E, 0x33, 0x3D};
inline const QColor Accent{0xE5, 0x24, 0x3B};
inline const QColor AccentDeep{0x6E, 0x10, 0x1E};
inline const QColor AccentGlow{0xFF, 0x5A, 0x6E};
inline const QColor TextDim{0x8A, 0x91, 0x9E};
inline const QColor Field{0x0B, 0x0C, 0x0F}; // under the child controls (they paint black)
} // namespace Theme

QFont DigitFont(int pixelSize, bool bold = false, bool condensed = false);

void FillBackground(QPainter& p, const QRect& r);
void DrawPanel(QPainter& p, const QRect& r);
// A push button; accent = the one strong button of a screen (Apply).
void DrawButton(QPainter& p, const QRect& r, Look look, bool accent = false);
// A flat tab of the top bar: the down look is the selected tab.
void DrawTab(QPainter& p, const QRect& r, Look look);
// An on/off switch: normal off, down on.
void DrawSwitch(QPainter& p, const QRect& r, Look look);
// A text field frame under a child control.
void DrawField(QPainter& p, const QRect& r);
// A thin line under a section title.
void DrawSectionRule(QPainter& p, const QRect& title);

enum class Icon { Minimise, Close, Globe, Save, Import, Export, Plus, Minus, RecordDot, Chevron, Warning };
void DrawIcon(QPainter& p, Icon icon, const QRect& r, const QColor& color);
