// SPDX-License-Identifier: GPL-2.0-or-later
// The colour page: the lighting modes, the current DPI and the live LED preview.
#include "GenFrame.h"
#include "GenMouse.h"
#include "GenPages.h"
#include "GenSpec.h"

namespace {

// A small picture of each mode at the left of its button.
void DrawModeIcon(QPainter& p, int mode, const QRect& r)
{
    // The same order as the legend in DrawColorPage; a change to one needs the other. There must
    // be a colour for each DPI level, as k indexes the array.
    const QColor levels[] = {Led::Blue, Led::Pink, Led::Red, Led::Purple};
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int k = 0; k < DPI_LEVEL_COUNT; ++k) {
        QColor c = mode == 3 ? Led::Gray : mode == 2 ? Led::Pink : levels[k];
        if (mode == 0)
            c.setAlpha(110 + 48 * k);
        p.setBrush(c);
        // Mode 1 has narrower bars, 8 pixels from one to the next instead of 10.
        const qreal w = mode == 1 ? 5 : 7;
        p.drawRoundedRect(QRectF(r.left() + 12 + k * (w + 3), r.center().y() - 6, w, 12), 2, 2);
    }
    p.restore();
}

} // namespace

QImage DrawColorPage(Look look, const QColor& led)
{
    const auto& c = TheSpec().color;
    QImage img = NewPageImage(look);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    DrawPanel(p, QRect(192, 66, 396, 510));
    DrawPanel(p, QRect(596, 66, 396, 510));
    for (int i : {COLOR_TITLE_LED_MODE, COLOR_TITLE_DPI, COLOR_TITLE_LEVEL_COLOURS, COLOR_TITLE_PREVIEW})
        DrawSectionRule(p, c[i].rect);
    // The mode buttons are the first entries of the colour page, so k serves as both index and
    // mode number.
    for (int k = 0; k < COLOR_LED_MODE_COUNT; ++k) {
        DrawButton(p, c[k].rect, look);
        DrawModeIcon(p, k, c[k].rect);
    }
    // Current DPI card.
    p.setPen(QPen(Theme::PanelEdge, 1));
    p.setBrush(Theme::Field);
    p.drawRoundedRect(QRectF(c[COLOR_DPI_VALUE].rect).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    // Level colour legend.
    const QColor levels[] = {Led::Blue, Led::Pink, Led::Red, Led::Purple};
    p.setFont(DigitFont(12, true));
    for (int k = 0; k < DPI_LEVEL_COUNT; ++k) {
        // Swatches are 40 pixels wide and start 90 apart, which leaves 50 between them.
        const QRect sw(c[COLOR_TITLE_LEVEL_COLOURS].rect.left() + 30 + k * 90, 474, 40, 26);
        p.setPen(Qt::NoPen);
        p.setBrush(levels[k]);
        p.drawRoundedRect(QRectF(sw), 4, 4);
        p.setPen(Qt::white);
        p.drawText(sw, Qt::AlignCenter, QString::number(k + 1));
    }
    // The preview: only this area differs between the five colour images.
    const QRect preview = c[COLOR_LED_PREVIEW].rect;
    p.save();
    // Keeps the enlarged mouse from painting over the rest of the page.
    p.setClipRect(preview);
    p.fillRect(preview, QColor(0x0E, 0x10, 0x13));
    const qreal scale = 1.3;
    // Puts the drawing's point (274, 283) at the centre of the preview. The offsets are multiplied
    // by the scale because the translation comes before the scaling.
    p.translate(preview.center().x() - 274 * scale, preview.center().y() - 283 * scale);
    p.scale(scale, scale);
    DrawMouse(p, led, led == Led::Gray ? 0.0 : 1.0);
    p.restore();
    // Drawn after the restore, so the frame lies over the picture and its line is not enlarged.
    p.setPen(QPen(Theme::PanelEdge, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(preview).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    return img;
}
