// SPDX-License-Identifier: GPL-2.0-or-later
// The keyboard focus mark (see FocusMark.h).
#include "ui/access/qt/FocusMark.h"

#include <QPainter>

namespace {

constexpr QRgb HALO = qRgb(0, 0, 0);

// A one-pixel frame along the inside of r (left/top inside, right/bottom outside).
void Frame(QPainter& painter, int left, int top, int right, int bottom, QRgb colour)
{
    if (right - left < 1 || bottom - top < 1)
        return;
    const QColor c = QColor::fromRgb(colour);
    painter.fillRect(left, top, right - left, 1, c);
    painter.fillRect(left, bottom - 1, right - left, 1, c);
    painter.fillRect(left, top, 1, bottom - top, c);
    painter.fillRect(right - 1, top, 1, bottom - top, c);
}

} // namespace

void DrawFocusMark(QPainter& painter, const SkinRect& rect, QRgb colour)
{
    // Halo, two pixels of colour, halo: the colour has a dark edge on both sides, so it
    // reads on the skin's bright highlights as well as on its dark panels.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    Frame(painter, rect.left, rect.top, rect.right, rect.bottom, HALO);
    Frame(painter, rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1, colour);
    Frame(painter, rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2, colour);
    Frame(painter, rect.left + 3, rect.top + 3, rect.right - 3, rect.bottom - 3, HALO);
    painter.restore();
}
