// SPDX-License-Identifier: GPL-2.0-or-later
// The drawing of the mouse seen from above, in the main page's coordinates (body about
// x 204..338, y 120..446). The colour page draws it larger through a transform.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <array>

// Where a call-out line starts on each button slot 0..5.
std::array<QPointF, 6> MouseSlotAnchors();

// led: colour of the lights (logo, wheel, rear strip). glow: how strongly they shine,
// 0 for a quiet drawing, 1 for the colour page's preview.
void DrawMouse(QPainter& p, const QColor& led, qreal glow);

// The lit look of button slot k, drawn only inside clip (the slot's highlight area).
void DrawMouseSlotLit(QPainter& p, int slot, const QRect& clip);
