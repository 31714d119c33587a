// SPDX-License-Identifier: GPL-2.0-or-later
#include "GenTheme.h"

#include <QLinearGradient>
#include <QPainterPath>

// Paints the basic shapes of the skin straight onto a caller's QPainter, with the colours of
// Theme. A Look value selects the face, edge and knob colours, so the same call with another Look
// gives the matching picture for the normal, over or down image. Shape and position stay the same
// between looks, which lets one area be swapped for another without a jump. The functions leave
// the painter's pen and brush as they found them, and none sets a render hint, so antialiasing is
// up to the caller.
QFont DigitFont(int pixelSize, bool bold, bool condensed)
{
    QFont f(condensed ? "DejaVu Sans Condensed" : "DejaVu Sans");
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    // Full hinting fits the glyph outlines to the pixel grid, which keeps small text sharp.
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// The gradient spans the height of r, not of the page. Filling a page in several pieces would
// restart it in each piece and show seams.
void FillBackground(QPainter& p, const QRect& r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x13, 0x15, 0x1A));
    g.setColorAt(1, QColor(0x0C, 0x0D, 0x10));
    p.fillRect(r, g);
}

void DrawPanel(QPainter& p, const QRect& r)
{
    p.save();
    p.setPen(QPen(Theme::PanelEdge, 1));
    p.setBrush(Theme::Panel);
    // A pen 1 pixel wide is centred on its path, so the path is moved in by half a pixel. For r
    // from x 10 to 110 it runs from 10.5 to 109.5, and the stroke covers whole pixels that all lie
    // inside r.
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    p.restore();
}

// The accent flag changes the normal and over looks only. A pressed button has the same deep red
// face with or without it.
void DrawButton(QPainter& p, const QRect& r, Look look, bool accent)
{
    p.save();
    const QRectF box = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    QColor edge = Theme::ControlEdge;
    switch (look) {
    case Look::Normal:
        g.setColorAt(0, accent ? QColor(0xB8, 0x1A, 0x2E) : Theme::Control.lighter(108));
        g.setColorAt(1, accent ? QColor(0x8E, 0x12, 0x22) : Theme::Control);
        edge = accent ? Theme::Accent : Theme::ControlEdge;
        break;
    case Look::Over: // a glowing edge on a darker face: hovered captions turn red
        g.setColorAt(0, accent ? QColor(0xE0, 0x2A, 0x40) : QColor(0x19, 0x1B, 0x21));
        g.setColorAt(1, accent ? QColor(0xAE, 0x18, 0x2C) : QColor(0x11, 0x13, 0x17));
        edge = Theme::AccentGlow;
        break;
    case Look::Down:
        g.setColorAt(0, QColor(0x4A, 0x0B, 0x15));
        g.setColorAt(1, Theme::AccentDeep);
        edge = Theme::Accent;
        break;
    }
    p.setPen(QPen(edge, look == Look::Over ? 1.5 : 1));
    p.setBrush(g);
    p.drawRoundedRect(box, 4, 4);
    // The dark line stops 3 pixels short of both ends so that it stays clear of the rounded
    // corners.
    if (look == Look::Down) { // inner shadow: pressed in
        p.setPen(QPen(QColor(0, 0, 0, 90), 1));
        p.drawLine(box.topLeft() + QPointF(3, 1), box.topRight() + QPointF(-3, 1));
    }
    p.restore();
}

void DrawTab(QPainter& p, const QRect& r, Look look)
{
    p.save();
    if (look != Look::Normal) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        // Fully transparent at the top, so whatever was painted before shows through. The bar
        // behind the tabs must therefore be drawn first.
        g.setColorAt(0, QColor(0, 0, 0, 0));
        g.setColorAt(1, look == Look::Down ? QColor(0xE5, 0x24, 0x3B, 70) : QColor(255, 255, 255, 18));
        p.fillRect(r, g);
    }
    const QColor bar = look == Look::Down ? Theme::Accent : look == Look::Over ? Theme::ControlEdge : Theme::BarFill;
    // QRect::bottom() is the last row inside the rectangle, so starting at bottom - 2 with height
    // 3 ends exactly on it. The tab {200, 10, 156, 40} has bottom 49 and gets its bar on rows 47
    // to 49, from x 208 to 347.
    p.fillRect(QRect(r.left() + 8, r.bottom() - 2, r.width() - 16, 3), bar);
    p.restore();
}

// The knob's diameter is the track height less 4, which leaves 2 pixels around it at top, bottom
// and the near end. For a 42 by 24 area at x 612 the track runs from 613.5 to 652.5 and is 17
// high, so the knob is 13 wide and starts at 615.5 when off and 637.5 when on.
void DrawSwitch(QPainter& p, const QRect& r, Look look)
{
    p.save();
    const QRectF track = QRectF(r).adjusted(1.5, 3.5, -1.5, -3.5);
    const bool on = look == Look::Down;
    p.setPen(QPen(on ? Theme::Accent : look == Look::Over ? Theme::AccentGlow : Theme::ControlEdge, 1));
    p.setBrush(on ? Theme::AccentDeep.lighter(130) : Theme::Field);
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const qreal d = track.height() - 4;
    const QRectF knob(on ? track.right() - 2 - d : track.left() + 2, track.top() + 2, d, d);
    p.setPen(Qt::NoPen);
    p.setBrush(on ? QColor(Qt::white) : look == Look::Over ? QColor(0xC8, 0xCC, 0xD4) : Theme::TextDim);
    p.drawEllipse(knob);
    p.restore();
}

void DrawField(QPainter& p, const QRect& r)
{
    p.save();
    p.setPen(QPen(Theme::ControlEdge, 1));
    p.setBrush(Theme::Field);
    // The frame is pushed outside r on all four sides, because a child control laid over r would
    // otherwise hide it.
    p.drawRect(QRectF(r).adjusted(-1.5, -1.5, 0.5, 0.5));
    p.restore();
}

// Draws below the title's rectangle, not in it, so the layout must leave room there. A title with
// bottom row 97 gets the thin line on row 99 and the accent on rows 98 to 100, centred over the
// line and therefore painted second.
void DrawSectionRule(QPainter& p, const QRect& title)
{
    p.save();
    p.fillRect(QRect(title.left(), title.bottom() + 2, title.width(), 1), Theme::PanelEdge);
    p.fillRect(QRect(title.center().x() - 14, title.bottom() + 1, 28, 3), Theme::Accent);
    p.restore();
}

void DrawIcon(QPainter& p, Icon icon, const QRect& r, const QColor& color)
{
    p.save();
    p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF c = QRectF(r).center();
    // Used by the record dot and the warning triangle, which grow with r. The other glyphs have
    // fixed sizes around the centre and do not shrink for a small r.
    const qreal s = std::min(r.width(), r.height()) / 2.0 - 1; // half size of the glyph box
    switch (icon) {
    case Icon::Minimise: p.drawLine(QPointF(c.x() - 6, c.y() + 4), QPointF(c.x() + 6, c.y() + 4)); break;
    case Icon::Close:
        p.drawLine(QPointF(c.x() - 6, c.y() - 6), QPointF(c.x() + 6, c.y() + 6));
        p.drawLine(QPointF(c.x() + 6, c.y() - 6), QPointF(c.x() - 6, c.y() + 6));
        break;
    case Icon::Globe:
        p.setPen(QPen(color, 1.6));
        p.drawEllipse(c, 8, 8);
        p.drawEllipse(c, 3.5, 8);
        p.drawLine(QPointF(c.x() - 8, c.y()), QPointF(c.x() + 8, c.y()));
        break;
    case Icon::Save: {
        const QRectF b(c.x() - 7, c.y() - 7, 14, 14);
        p.drawRoundedRect(b, 2, 2);
        p.drawRect(QRectF(b.left() + 3.5, b.top(), 7, 4.5));
        p.drawRect(QRectF(b.left() + 3, b.bottom() - 5, 8, 5));
        break;
    }
    // Both icons share the tray and the shaft; only the arrow head moves. With the centre at y 20,
    // import has its tip at 23 and the head's ends at 18.5, pointing down, while export has its
    // tip at 12 and the ends at 16.5, pointing up.
    case Icon::Import:
    case Icon::Export: {
        const bool in = icon == Icon::Import;
        p.drawLine(QPointF(c.x() - 7, c.y() + 3), QPointF(c.x() - 7, c.y() + 7));
        p.drawLine(QPointF(c.x() - 7, c.y() + 7), QPointF(c.x() + 7, c.y() + 7));
        p.drawLine(QPointF(c.x() + 7, c.y() + 7), QPointF(c.x() + 7, c.y() + 3));
        p.drawLine(QPointF(c.x(), c.y() - 8), QPointF(c.x(), c.y() + 3));
        const qreal tip = in ? c.y() + 3 : c.y() - 8;
        const qreal back = in ? tip - 4.5 : tip + 4.5;
        p.drawLine(QPointF(c.x() - 4.5, back), QPointF(c.x(), tip));
        p.drawLine(QPointF(c.x() + 4.5, back), QPointF(c.x(), tip));
        break;
    }
    case Icon::Plus:
        p.drawLine(QPointF(c.x() - 6, c.y()), QPointF(c.x() + 6, c.y()));
        p.drawLine(QPointF(c.x(), c.y() - 6), QPointF(c.x(), c.y() + 6));
        break;
    case Icon::Minus: p.drawLine(QPointF(c.x() - 6, c.y()), QPointF(c.x() + 6, c.y())); break;
    case Icon::RecordDot:
        // Without a pen the dot keeps its exact radius; the 2 pixel outline set above would make
        // it larger.
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(c, s * 0.45, s * 0.45);
        break;
    case Icon::Chevron: {
        QPainterPath path;
        path.moveTo(c.x() - 3, c.y() - 5);
        path.lineTo(c.x() + 2, c.y());
        path.lineTo(c.x() - 3, c.y() + 5);
        p.drawPath(path);
        break;
    }
    case Icon::Warning: {
        QPainterPath tri;
        tri.moveTo(c.x(), c.y() - s);
        tri.lineTo(c.x() + s * 1.1, c.y() + s * 0.85);
        tri.lineTo(c.x() - s * 1.1, c.y() + s * 0.85);
        tri.closeSubpath();
        p.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tri);
        p.drawLine(QPointF(c.x(), c.y() - s * 0.35), QPointF(c.x(), c.y() + s * 0.3));
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QPointF(c.x(), c.y() + s * 0.58), 1.8, 1.8);
        break;
    }
    }
    p.restore();
}
