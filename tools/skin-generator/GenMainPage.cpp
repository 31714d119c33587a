// SPDX-License-Identifier: GPL-2.0-or-later
// The main page: the mouse with its six button slots, the four DPI levels and the wheel.
#include <QPainterPath>

#include "GenFrame.h"
#include "GenMouse.h"
#include "GenPages.h"
#include "GenSpec.h"
#include "config/FunctionCodes.h"

namespace {

// The colours the window fills the DPI bars with, for the level badges.
const QColor LEVEL_COLORS[] = {QColor(0, 0, 255), QColor(255, 0, 255), QColor(255, 0, 0), QColor(128, 0, 255)};

// The chevron gets its own 20 pixel box at the right end, so a left-aligned caption can use the
// rest of the slot.
void DrawSlotBox(QPainter& p, const QRect& r, Look look)
{
    DrawButton(p, r, look);
    DrawIcon(p, Icon::Chevron, QRect(r.right() - 22, r.top(), 20, r.height()),
             look == Look::Normal ? Theme::TextDim : QColor(Qt::white));
}

void DrawButtonPanel(QPainter& p, Look look)
{
    const auto& m = TheSpec().main;
    DrawSectionRule(p, m[MAIN_TITLE_BUTTONS].rect);
    // Colour and glow are the same in each look, so the mouse itself changes only where
    // DrawMouseSlotLit paints over it below.
    DrawMouse(p, Theme::Accent, 0);
    const auto anchors = MouseSlotAnchors();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < BUTTON_COUNT; ++k) {
        const QRect box = m[MAIN_SLOT_FIRST + k].rect;
        // With a box starting at x 400 the badge centre is at 384 and its circle of radius 10 ends
        // at 394, 6 pixels before the box. The leader line bends at 360 and stops at 373, 1 pixel
        // before the circle.
        const QPointF badge(box.left() - 16, box.center().y() + 0.5);
        // Leader line: from the button to just before the badge.
        p.setPen(QPen(QColor(0x5A, 0x61, 0x6E), 1.2));
        p.drawLine(anchors[k], QPointF(badge.x() - 24, badge.y()));
        p.drawLine(QPointF(badge.x() - 24, badge.y()), QPointF(badge.x() - 11, badge.y()));
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::Accent);
        // Drawn after the line so that the dot covers its start.
        p.drawEllipse(anchors[k], 3, 3);
        p.setBrush(Theme::Control);
        p.setPen(QPen(look == Look::Normal ? Theme::ControlEdge : Theme::Accent, 1.2));
        p.drawEllipse(badge, 10, 10);
        p.setPen(Qt::white);
        p.setFont(DigitFont(11, true));
        p.drawText(QRectF(badge.x() - 10, badge.y() - 10, 20, 20), Qt::AlignCenter, QString::number(k + 1));
        DrawSlotBox(p, box, look);
    }
    p.restore();
    // Lighting waits until the loop is done, so that no leader line or dot is drawn across a lit
    // button.
    if (look == Look::Over)
        for (int k = 0; k < BUTTON_COUNT; ++k)
            DrawMouseSlotLit(p, k, m[MAIN_SLOT_HIGHLIGHT_FIRST + k].rect);
}

void DrawDpiPanel(QPainter& p, Look look)
{
    const auto& m = TheSpec().main;
    DrawSectionRule(p, m[MAIN_TITLE_DPI].rect);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Step values above the segments.
    p.setPen(Theme::TextDim);
    p.setFont(DigitFont(9, false, true));
    for (int s = 0; s < DPI_STEP_COUNT; ++s) {
        // Only level 0's segments are used for placing, since the values are written once and not
        // per level.
        const QRect seg = m[MainDpiSegment(0, s)].rect;
        const int dpi = DpiStepTable[s].dpi;
        // From 1000 up the value is shown in thousands with one decimal: 1600 becomes "1.6k",
        // while 800 stays "800".
        const QString text = dpi >= 1000 ? QString::number(dpi / 1000.0, 'f', 1) + "k" : QString::number(dpi);
        p.drawText(QRect(seg.left() - 4, seg.top() - 26, seg.width() + 8, 14), Qt::AlignCenter, text);
    }
    for (int j = 0; j < DPI_LEVEL_COUNT; ++j) {
        DrawSwitch(p, m[MAIN_DPI_ENABLE_FIRST + j].rect, look);
        // Level selector: a ring in the level's colour, filled when the level is current.
        const QRectF sel = QRectF(m[MAIN_DPI_SELECT_FIRST + j].rect).adjusted(2.5, 2.5, -2.5, -2.5);
        // The level colours already have full brightness, and there lighter() lowers the
        // saturation instead: blue (0, 0, 255) at 125 becomes about (64, 64, 255).
        QColor ring = LEVEL_COLORS[j].lighter(look == Look::Over ? 150 : 125);
        p.setPen(QPen(ring, look == Look::Normal ? 1.5 : 2.2));
        QColor fill = look == Look::Down ? LEVEL_COLORS[j] : Theme::Field;
        p.setBrush(fill);
        p.drawEllipse(sel);
        p.setPen(Qt::white);
        p.setFont(DigitFont(12, true));
        p.drawText(sel, Qt::AlignCenter, QString::number(j + 1));
        // Segments: the window fills them inside a one-pixel frame.
        for (int s = 0; s < DPI_STEP_COUNT; ++s) {
            const QRect seg = m[MainDpiSegment(j, s)].rect;
            // Smoothing is off for the segments to keep their edges sharp, and is switched on
            // again for the next level's ring.
            p.setRenderHint(QPainter::Antialiasing, false);
            p.fillRect(seg, look == Look::Normal ? Theme::ControlEdge : look == Look::Over ? Theme::AccentGlow : Qt::white);
            // The frame stays visible at the top, left and right but not at the bottom. MainPage
            // in the previews fills this same inner area, so the two insets must agree.
            p.fillRect(seg.adjusted(1, 1, -1, 0), look == Look::Over ? QColor(0x3A, 0x2A, 0x30) : Theme::Field);
            p.setRenderHint(QPainter::Antialiasing);
        }
    }
    p.restore();
    DrawSectionRule(p, m[MAIN_TITLE_WHEEL].rect);
    DrawButton(p, m[MAIN_WHEEL_STATUS_FIRST].rect, look);
    DrawButton(p, m[MAIN_WHEEL_STATUS_LAST].rect, look);
}

} // namespace

QImage DrawMainPage(Look look)
{
    QImage img = NewPageImage(look);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    DrawProfileFileButtons(p, look);
    // The panels are filled areas and have to come before the controls that sit on them.
    DrawPanel(p, QRect(192, 66, 404, 510));
    DrawPanel(p, QRect(604, 66, 388, 350));
    DrawPanel(p, QRect(604, 424, 388, 152));
    DrawButtonPanel(p, look);
    DrawDpiPanel(p, look);
    return img;
}

QImage DrawMainMask()
{
    QImage img(SKIN_W, SKIN_H, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // Without smoothing the picture holds pure black and white only, so no border pixel is left
    // half inside.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(WindowOutline());
    return img;
}
