// SPDX-License-Identifier: GPL-2.0-or-later
// The window shape built the documented way: the full rectangle, then one 1x1
// exclusive-or per light pixel of the mask. The reference our run-based region is
// checked and timed against. Header-only: it needs Qt Gui, which the support library
// does not link.
#pragma once

#include <QImage>
#include <QRegion>

inline QRegion PerPixelRegion(const QImage& mask)
{
    QRegion r(0, 0, mask.width(), mask.height());
    for (int x = 0; x < mask.width(); ++x)
        for (int y = 0; y < mask.height(); ++y) {
            const QRgb c = mask.pixel(x, y);
            if (qRed(c) > 100 && qGreen(c) > 100 && qBlue(c) > 100)
                r = r.xored(QRegion(x, y, 1, 1));
        }
    return r;
}
