// SPDX-License-Identifier: GPL-2.0-or-later
// The keyboard focus mark every skinned window draws round its focused area: an outline
// in the skin's highlight colour inside a dark halo, so it shows on light and dark
// parts of any skin image alike.
#pragma once

#include <QRgb>

#include "ui/skin/SkinArea.h"

class QPainter;

// The skin's highlight: the colour its captions turn under the pointer.
inline constexpr QRgb FOCUS_MARK_COLOUR = qRgb(255, 0, 0);

// Draws the mark just inside rect (window coordinates, logical pixels).
void DrawFocusMark(QPainter& painter, const SkinRect& rect, QRgb colour = FOCUS_MARK_COLOUR);
