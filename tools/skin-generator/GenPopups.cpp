// SPDX-License-Identifier: GPL-2.0-or-later
// The function menu, its submenu and the warning window.
#include <QLinearGradient>
#include <QPainterPath>

#include "GenPages.h"
#include "GenSpec.h"
#include "ui/menus/FunctionMenuRows.h"

namespace {

// Menu rows are MENU_ROW_H high from the top; the picture is one pixel taller so that
// the window's last line (rows x height + 1) is drawn too.
void DrawMenuRow(QPainter& p, const QRect& row, Look look, bool arrow)
{
    // Hovered rows show their text in red: keep their face dark.
    if (look != Look::Normal) {
        // Normal rows skip this block and keep the plain fill from DrawMenu. The marker stripe at
        // the left is 3 pixels wide for hovered rows and 6 for pressed ones.
        p.fillRect(row, look == Look::Over ? QColor(0x0C, 0x0D, 0x10) : QColor(0, 0, 0));
        p.fillRect(QRect(row.left(), row.top(), look == Look::Over ? 3 : 6, row.height()),
                   look == Look::Over ? Theme::Accent : Theme::AccentGlow);
        p.fillRect(QRect(row.left(), row.top(), row.width(), 1), Theme::AccentDeep);
        p.fillRect(QRect(row.left(), row.bottom(), row.width(), 1), Theme::AccentDeep);
    }
    // The divider covers the middle of the lower accent line, so a hovered or pressed row keeps
    // that line only in the outer 10 pixels on each side.
    p.fillRect(QRect(row.left() + 10, row.bottom(), row.width() - 20, 1), QColor(0x26, 0x2A, 0x31));
    if (arrow)
        DrawIcon(p, Icon::Chevron, QRect(row.right() - 24, row.top(), 20, row.height()),
                 look == Look::Normal ? Theme::TextDim : QColor(Qt::white));
}

} // namespace

// Each row is painted in the same look; a caller that wants one hovered row copies its strip out
// of the over picture, as the previews do. SubmenuOfRow counts rows from 1, hence r + 1, and with
// submenuArrows off no row gets a chevron.
QImage DrawMenu(int rows, Look look, bool submenuArrows)
{
    QImage img(MENU_W, rows * MENU_ROW_H + 1, QImage::Format_RGB32);
    img.fill(QColor(0x17, 0x19, 0x1E));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int r = 0; r < rows; ++r)
        DrawMenuRow(p, QRect(0, r * MENU_ROW_H, MENU_W, MENU_ROW_H), look, submenuArrows && SubmenuOfRow(r + 1));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Theme::ControlEdge);
    p.setBrush(Qt::NoBrush);
    // A 1 pixel pen paints one column and one row beyond the rectangle's size, so the size is
    // reduced by 1 to keep the right and bottom lines inside the picture.
    p.drawRect(QRect(0, 0, MENU_W - 1, img.height() - 1));
    // Comes last because it covers the frame's top line and the upper edge of the first row.
    p.fillRect(QRect(0, 0, MENU_W, 2), Theme::Accent);
    return img;
}

// The menu is a full rectangle, so the whole mask counts as inside. Its size has to follow the one
// in DrawMenu.
QImage DrawMenuMask(int rows)
{
    QImage img(MENU_W, rows * MENU_ROW_H + 1, QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
}

namespace {

// Only the top-left and bottom-right corners are cut. The border in DrawWarning and the mask share
// this path and so stay aligned.
QPainterPath WarningOutline()
{
    QPainterPath o;
    const int cut = 16;
    o.moveTo(cut, 0);
    o.lineTo(WARNING_W, 0);
    o.lineTo(WARNING_W, WARNING_H - cut);
    o.lineTo(WARNING_W - cut, WARNING_H);
    o.lineTo(0, WARNING_H);
    o.lineTo(0, cut);
    o.closeSubpath();
    return o;
}

} // namespace

// The look affects nothing but the edges of the two buttons, and only hovering changes those; the
// pressed picture equals the normal one.
QImage DrawWarning(Look look)
{
    const auto& w = TheSpec().warning;
    QImage img(WARNING_W, WARNING_H, QImage::Format_RGB32);
    img.fill(Theme::Background);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    FillBackground(p, img.rect());
    p.fillRect(QRect(0, 0, WARNING_W, 44), Theme::BarFill);
    p.fillRect(QRect(0, 44, WARNING_W, 1), Theme::PanelEdge);
    DrawIcon(p, Icon::Warning, QRect(16, 8, 28, 28), QColor(0xFF, 0xB0, 0x20));
    p.setPen(Qt::white);
    p.setFont(DigitFont(15, true));
    p.drawText(QRect(54, 6, 200, 32), Qt::AlignVCenter | Qt::AlignLeft, "ORBAX");
    // The captions are drawn in red: keep the message on a calm dark field.
    p.setPen(QPen(Theme::PanelEdge, 1));
    p.setBrush(Theme::Field);
    // Moving the edges in by half a pixel puts the 1 pixel stroke on whole pixels instead of
    // smearing it over two.
    p.drawRoundedRect(QRectF(w[WARNING_MESSAGE].rect).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    for (int k : {WARNING_OK, WARNING_CANCEL}) {
        const QRect r = w[k].rect;
        p.setPen(QPen(look == Look::Over ? Theme::AccentGlow : Theme::ControlEdge, look == Look::Over ? 2 : 1.2));
        p.setBrush(Theme::Field);
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Theme::PanelEdge, 2));
    p.drawPath(WarningOutline());
    p.setPen(QPen(Theme::Accent, 3));
    // At y 1.5 the 3 pixel pen fills the picture's top three rows exactly.
    p.drawLine(QPointF(17, 1.5), QPointF(WARNING_W - 1, 1.5));
    return img;
}

QImage DrawWarningMask()
{
    QImage img(WARNING_W, WARNING_H, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // Smoothing is left at the painter's default, off, so the mask has hard edges. The pen is off
    // as well, since a stroke would widen the shape.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(WarningOutline());
    return img;
}
