// SPDX-License-Identifier: GPL-2.0-or-later
// What every page of the main window shares: the window outline, the bars, the logo
// and the strip of main areas 0..19 (drawn the same on all pages).
#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "GenTheme.h"

QPainterPath WindowOutline();
// A new page image with background, bars, logo and the strip in the given look.
QImage NewPageImage(Look look);
// The main page's own sidebar buttons (save, import, export: main areas 0, 14, 15).
void DrawProfileFileButtons(QPainter& p, Look look);
