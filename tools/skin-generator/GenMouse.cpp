// SPDX-License-Identifier: GPL-2.0-or-later
#include "GenMouse.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include "GenTheme.h"

namespace {

// Draws the mouse from fixed coordinates, back to front: light on the desk, shell, rear strip,
// main buttons, wheel, small buttons and logo. SlotShape gives the outline of each button both to
// DrawMouse and to DrawMouseSlotLit, so a lit button covers exactly the one beneath it. The
// helpers leave their pen and brush set on the painter; the two public drawing functions save and
// restore its state around them.
constexpr qreal CX = 274;         // centre line
constexpr qreal BUTTON_REAR = 236; // where the two main buttons end

// The right half runs down from the top centre and the left half comes back up as its mirror
// image. Mirrored x values add up to 548, twice CX, as in 312 and 236, so a point must be moved
// together with its partner; changing CX alone would distort the shape.
QPainterPath Body()
{
    QPainterPath b;
    b.moveTo(CX, 120);
    b.cubicTo(312, 120, 334, 150, 336, 200);
    b.cubicTo(338, 262, 344, 330, 332, 382);
    b.cubicTo(320, 432, 298, 446, CX, 446);
    b.cubicTo(250, 446, 228, 432, 216, 382);
    b.cubicTo(204, 330, 210, 262, 212, 200);
    b.cubicTo(214, 150, 236, 120, CX, 120);
    b.closeSubpath();
    return b;
}

QPainterPath Rect(qreal x, qreal y, qreal w, qreal h, qreal r = 0)
{
    QPainterPath p;
    if (r > 0)
        p.addRoundedRect(QRectF(x, y, w, h), r, r);
    else
        p.addRect(QRectF(x, y, w, h));
    return p;
}

// Slot shapes: 0 left, 1 right, 2 wheel, 3 side front, 4 side rear, 5 top.
QPainterPath SlotShape(int slot)
{
    switch (slot) {
    // Cutting a rectangle out of the body gives the button the shell's curved outer edge. The two
    // main buttons stop at 263 and start at 286, which leaves room for the wheel at 266 to 282.
    case 0: return Body().intersected(Rect(200, 110, 263 - 200, BUTTON_REAR - 110));
    case 1: return Body().intersected(Rect(286, 110, 350 - 286, BUTTON_REAR - 110));
    case 2: return Rect(266, 144, 16, 52, 7);
    // The side buttons are not cut to the body: they start at x 205, while the shell's edge lies
    // near 209 there, so they stick out a little.
    case 3: return Rect(205, 255, 11, 38, 4);
    case 4: return Rect(205, 305, 11, 38, 4);
    default: return Rect(267, 207, 14, 24, 4);
    }
}

void FillShape(QPainter& p, const QPainterPath& shape, const QColor& top, const QColor& bottom, const QColor& edge)
{
    const QRectF b = shape.boundingRect();
    // The gradient runs corner to corner over the shape's own bounds, so shapes of different size
    // show the full range from top to bottom colour.
    QLinearGradient g(b.topLeft(), b.bottomRight());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(edge, 1.2));
    p.setBrush(g);
    p.drawPath(shape);
}

void Glow(QPainter& p, const QPointF& c, qreal radius, QColor color, int alpha)
{
    QRadialGradient g(c, radius);
    // color is a copy, so the caller's colour keeps its alpha. The rim uses the same colour at
    // alpha 0, which lets the light fade out without changing hue.
    color.setAlpha(alpha);
    g.setColorAt(0, color);
    color.setAlpha(0);
    g.setColorAt(1, color);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, radius, radius);
}

// The ORBAX mark on the palm: two blades forming an X.
QPainterPath Logo()
{
    QPainterPath l;
    const QPointF c(CX, 330);
    l.moveTo(c + QPointF(-18, -20));
    l.lineTo(c + QPointF(-10, -20));
    l.lineTo(c + QPointF(0, -6));
    l.lineTo(c + QPointF(10, -20));
    l.lineTo(c + QPointF(18, -20));
    l.lineTo(c + QPointF(4, 0));
    l.lineTo(c + QPointF(18, 20));
    l.lineTo(c + QPointF(10, 20));
    l.lineTo(c + QPointF(0, 6));
    l.lineTo(c + QPointF(-10, 20));
    l.lineTo(c + QPointF(-18, 20));
    l.lineTo(c + QPointF(-4, 0));
    l.closeSubpath();
    return l;
}

} // namespace

// The order must match the slot numbers in SlotShape, as each point lies on its button: slot 2
// covers x 266 to 282 and y 144 to 196, and its anchor (274, 170) is the middle.
std::array<QPointF, 6> MouseSlotAnchors()
{
    return {QPointF(240, 160), QPointF(312, 186), QPointF(274, 170),
            QPointF(210, 274), QPointF(210, 324), QPointF(274, 219)};
}

void DrawMouse(QPainter& p, const QColor& led, qreal glow)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath body = Body();
    if (glow > 0) { // light spilling onto the desk
        // glow scales the alpha values, so it should stay within 0 to 1; at 1 this one is 70 of
        // 255.
        Glow(p, QPointF(CX, 290), 190, led, int(70 * glow));
        QPainterPath halo = body;
        // Strokes 18, 11 and 4 wide lie on top of each other, so the light adds up towards the
        // outline. The shell drawn next hides their inner halves.
        for (int w = 18; w >= 4; w -= 7) {
            QColor c = led;
            c.setAlpha(int(28 * glow));
            p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(halo);
        }
    }
    // Shell with a soft highlight down the middle.
    QLinearGradient shell(204, 0, 344, 0);
    shell.setColorAt(0, QColor(0x17, 0x1A, 0x20));
    shell.setColorAt(0.45, QColor(0x2B, 0x30, 0x39));
    shell.setColorAt(1, QColor(0x15, 0x17, 0x1C));
    p.setPen(QPen(QColor(0x44, 0x4A, 0x56), 1.4));
    p.setBrush(shell);
    p.drawPath(body);
    // Rear light strip along the bottom of the shell.
    QPainterPath strip = body.intersected(Rect(200, 418, 150, 40));
    p.setPen(Qt::NoPen);
    QColor stripColor = led;
    stripColor.setAlpha(glow > 0 ? 230 : 120);
    p.setBrush(stripColor);
    // Taking away the body moved up by 6 leaves a thin crescent along the lower edge, at most 6
    // pixels high.
    p.drawPath(strip.subtracted(Body().translated(0, -6)));
    // Buttons.
    for (int slot : {0, 1})
        FillShape(p, SlotShape(slot), QColor(0x2A, 0x2F, 0x38), QColor(0x1D, 0x21, 0x28), QColor(0x44, 0x4A, 0x56));
    p.setPen(QPen(QColor(0x0A, 0x0B, 0x0D), 2));
    p.drawLine(QPointF(CX, 122), QPointF(CX, 140));
    QPainterPath rear;
    rear.moveTo(213, BUTTON_REAR + 2);
    // The curve's middle lies halfway between its ends at y 238 and the control point at 228, that
    // is at 233.
    rear.quadTo(CX, BUTTON_REAR - 8, 335, BUTTON_REAR + 2);
    // Without this the open curve would be filled with the gradient left over from the main
    // buttons.
    p.setBrush(Qt::NoBrush);
    p.drawPath(rear);
    // Wheel: lit ring when glowing, ribbed in any case.
    FillShape(p, SlotShape(2), QColor(0x3A, 0x40, 0x4B), QColor(0x1E, 0x22, 0x29), glow > 0 ? led : QColor(0x55, 0x5C, 0x69));
    p.setPen(QPen(QColor(0x12, 0x14, 0x18), 1));
    for (qreal y = 150; y < 192; y += 5)
        p.drawLine(QPointF(269, y), QPointF(279, y));
    FillShape(p, SlotShape(5), QColor(0x34, 0x39, 0x43), QColor(0x22, 0x26, 0x2D), QColor(0x50, 0x56, 0x62));
    for (int slot : {3, 4})
        FillShape(p, SlotShape(slot), QColor(0x34, 0x39, 0x43), QColor(0x1E, 0x22, 0x29), QColor(0x55, 0x5C, 0x69));
    // Logo.
    if (glow > 0)
        Glow(p, QPointF(CX, 330), 40, led, int(150 * glow));
    QColor logo = led;
    // A quiet logo is slightly transparent and so looks dimmer against the shell.
    if (glow <= 0)
        logo.setAlpha(170);
    p.setPen(Qt::NoPen);
    p.setBrush(logo);
    p.drawPath(Logo());
    p.restore();
}

void DrawMouseSlotLit(QPainter& p, int slot, const QRect& clip)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The edge stroke reaches a little beyond the shape, and the clip cuts off whatever leaves the
    // given area.
    p.setClipRect(clip);
    // Light stays on the button itself: the rest of the highlight area must match the
    // normal image, or a square would show around the button.
    FillShape(p, SlotShape(slot), Theme::AccentGlow, Theme::Accent, QColor(0xFF, 0xB0, 0xBA));
    p.restore();
}
