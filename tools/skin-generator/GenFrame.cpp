// SPDX-License-Identifier: GPL-2.0-or-later
#include "GenFrame.h"

#include <QLinearGradient>

#include "GenSpec.h"

namespace {

// Paints what the pages share and returns the picture for a page to draw on. NewPageImage lays
// down the background, the bars and their edge lines, strokes the window outline, then puts the
// logo and the shared controls on top. Control rectangles come from TheSpec().main, while the bars
// use layout constants and the logo uses fixed pixel positions. One call draws its controls in a
// single look, so a page needs one picture per look, from which single areas can be cut.
constexpr int CUT = 22; // the chamfered corners

void DrawStrip(QPainter& p, Look look)
{
    const auto& m = TheSpec().main;
    DrawButton(p, m[MAIN_HIDE].rect, look);
    DrawButton(p, m[MAIN_APPLY].rect, look, true);
    for (int i = MAIN_PROFILE_FIRST; i <= MAIN_PROFILE_LAST; ++i)
        DrawButton(p, m[i].rect, look);
    for (int i : {MAIN_TAB_MAIN, MAIN_TAB_ADVANCED, MAIN_TAB_COLOR})
        DrawTab(p, m[i].rect, look);
    // Flat icon buttons of the top bar.
    for (int i : {MAIN_MINIMISE, MAIN_CLOSE, MAIN_WEB_SITE}) {
        const QRect r = m[i].rect;
        // In the normal look nothing is filled and the bar shows through behind the icon. Pressed
        // gives all three the same deep accent; only hovering sets the close button apart from the
        // other two.
        if (look != Look::Normal) {
            const QColor fill = i == MAIN_CLOSE ? (look == Look::Down ? Theme::AccentDeep : Theme::Accent)
                                        : (look == Look::Down ? Theme::AccentDeep : Theme::ControlOver);
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawRoundedRect(QRectF(r), 4, 4);
            p.restore();
        }
        const Icon icon = i == MAIN_MINIMISE ? Icon::Minimise : i == MAIN_CLOSE ? Icon::Close : Icon::Globe;
        DrawIcon(p, icon, r, look == Look::Normal ? Theme::TextDim : QColor(Qt::white));
    }
    for (int i : {MAIN_DEFAULTS, MAIN_CHINESE, MAIN_ENGLISH})
        DrawButton(p, m[i].rect, look);
}

void DrawLogo(QPainter& p)
{
    p.save();
    // A blade mark and the name.
    QPainterPath mark;
    // The blade spans x 22 to 44. Its copy is shifted by 14, so the copy's upper edge starts at
    // 36, 2 pixels after the first one's ends at 34, and its tip at 58 stays clear of the text at
    // 66.
    mark.moveTo(22, 16);
    mark.lineTo(34, 16);
    mark.lineTo(44, 28);
    mark.lineTo(34, 40);
    mark.lineTo(22, 40);
    mark.lineTo(32, 28);
    mark.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::Accent);
    p.drawPath(mark);
    p.setBrush(Theme::AccentGlow);
    p.drawPath(mark.translated(14, 0));
    p.setPen(Qt::white);
    p.setFont(DigitFont(22, true));
    p.drawText(QRect(66, 12, 110, 32), Qt::AlignVCenter | Qt::AlignLeft, "ORBAX");
    p.restore();
}

} // namespace

// The top-left and bottom-right corners are cut by CUT, the other two by 6. NewPageImage strokes
// this path and DrawMainMask fills it, so a change here moves border and mask together.
QPainterPath WindowOutline()
{
    QPainterPath o;
    o.moveTo(CUT, 0);
    o.lineTo(SKIN_W - 6, 0);
    o.lineTo(SKIN_W, 6);
    o.lineTo(SKIN_W, SKIN_H - CUT);
    o.lineTo(SKIN_W - CUT, SKIN_H);
    o.lineTo(6, SKIN_H);
    o.lineTo(0, SKIN_H - 6);
    o.lineTo(0, CUT);
    o.closeSubpath();
    return o;
}

QImage NewPageImage(Look look)
{
    QImage img(SKIN_W, SKIN_H, QImage::Format_RGB32);
    img.fill(Theme::Background);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    FillBackground(p, img.rect());
    // Bars.
    QLinearGradient top(0, 0, 0, TOP_BAR_H);
    top.setColorAt(0, QColor(0x1D, 0x20, 0x27));
    top.setColorAt(1, Theme::BarFill);
    p.fillRect(QRect(0, 0, SKIN_W, TOP_BAR_H), top);
    p.fillRect(QRect(0, TOP_BAR_H, SIDEBAR_W, BOTTOM_BAR_Y - TOP_BAR_H), QColor(0x14, 0x16, 0x1B));
    p.fillRect(QRect(0, BOTTOM_BAR_Y, SKIN_W, SKIN_H - BOTTOM_BAR_Y), Theme::BarFill);
    // The edge lines lie inside the bars, on their outermost row or column, so they must follow
    // the fills or be covered by them.
    p.fillRect(QRect(0, TOP_BAR_H - 1, SKIN_W, 1), Theme::PanelEdge);
    p.fillRect(QRect(0, BOTTOM_BAR_Y, SKIN_W, 1), Theme::PanelEdge);
    p.fillRect(QRect(SIDEBAR_W - 1, TOP_BAR_H, 1, BOTTOM_BAR_Y - TOP_BAR_H), Theme::PanelEdge);
    // Outline with an accent on the top-left edge.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Theme::PanelEdge, 2));
    p.drawPath(WindowOutline());
    p.setPen(QPen(Theme::Accent, 3));
    p.drawLine(QPointF(CUT + 1, 1), QPointF(190, 1));
    p.drawLine(QPointF(1, CUT + 1), QPointF(CUT + 1, 1));
    DrawLogo(p);
    DrawSectionRule(p, TheSpec().main[MAIN_TITLE_PROFILES].rect);
    DrawStrip(p, look);
    return img;
}

void DrawProfileFileButtons(QPainter& p, Look look)
{
    const auto& m = TheSpec().main;
    DrawSectionRule(p, m[MAIN_TITLE_PROFILE_FILE].rect);
    // Entry k of icons belongs to entry k of index; a new button needs both, and a higher loop
    // bound.
    const Icon icons[] = {Icon::Save, Icon::Import, Icon::Export};
    const int index[] = {MAIN_SAVE, MAIN_IMPORT, MAIN_EXPORT};
    for (int k = 0; k < 3; ++k) {
        const QRect r = m[index[k]].rect;
        DrawButton(p, r, look);
        DrawIcon(p, icons[k], QRect(r.left() + 8, r.top(), 26, r.height()),
                 look == Look::Normal ? Theme::TextDim : QColor(Qt::white));
    }
}
