// SPDX-License-Identifier: GPL-2.0-or-later
// The window the function menu and its submenu share (see MenuRowsWindow.h).
#include "ui/menus/qt/MenuRowsWindow.h"

#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>

#include "config/AppPaths.h"
#include "ui/access/qt/AreaAnnouncements.h"
#include "ui/look/qt/InterfaceFonts.h"
#include "ui/menus/FunctionMenu.h"
#include "ui/skin/DeviceScale.h"
#include "ui/skin/qt/SkinImage.h"

namespace {

// The mask is read for its size only; its pixels are never needed.
QSize MaskSize(const QString& imageName)
{
    QImageReader reader(QString::fromStdString((g_strSkinDir / (imageName + "_mask.jpg").toStdString()).string()));
    return reader.canRead() ? reader.size() : QSize();
}

// A menu is placed by its program, beside its slot or row, wherever the windows run:
// on X11 as an unmanaged window (window managers such as sway's centre managed ones), on
// Wayland as a popup relative to its parent (Qt makes a tooltip-typed window with a
// transient parent an xdg popup that takes no grab, so the menu stays open as on X11).
constexpr Qt::WindowFlags MENU_WINDOW_FLAGS = Qt::ToolTip | Qt::FramelessWindowHint;

} // namespace

MenuRowsWindow::MenuRowsWindow(QWidget* owner, const QString& imageName, int imageRows, QSize size)
    : QWidget(owner, MENU_WINDOW_FLAGS), m_strImageName(imageName)
{
    // The pictures cover every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    const QSize mask = MaskSize(imageName);
    if (mask.isValid()) {
        m_nWidth = mask.width();
        m_nRowHeight = mask.height() / imageRows;
    }
    resize(size);
}

int MenuRowsWindow::RowAt(const QPoint& point) const
{
    return MenuRowAt(point.x(), point.y(), m_nWidth, m_nRowHeight, RowCount());
}

bool MenuRowsWindow::Covers(const QPointF& global) const
{
    if (!isVisible())
        return false;
    const QPoint local = mapFromGlobal(global).toPoint();
    return mask().isEmpty() ? rect().contains(local) : mask().contains(local);
}

int MenuRowsWindow::ClipToRows()
{
    const int rows = RowCount();
    const int height = rows > 0 ? rows * m_nRowHeight + 1 : 0;
    if (height > 0) {
        // Where a mask only limits input (Wayland), the size is what hides the rest.
        resize(m_nWidth, height);
        setMask(QRegion(0, 0, m_nWidth, height));
    }
    return height;
}

void MenuRowsWindow::paintEvent(QPaintEvent*)
{
    QImage normal = LoadSkinImage(m_strImageName + "_normal.jpg");
    if (normal.isNull()) {
        // No picture: the texts still show, on black.
        normal = QImage(size(), QImage::Format_RGB32);
        normal.fill(Qt::black);
    }
    m_Canvas.SetDevicePixelRatio(devicePixelRatioF());
    m_Canvas.Begin(normal);
    const int hovered = HoveredRow();
    if (hovered != NO_ROW) {
        const QImage lit = LoadSkinImage(m_strImageName + (m_bPressed ? "_down.jpg" : "_over.jpg"));
        m_Canvas.Copy(lit, SkinArea{0, (hovered - 1) * m_nRowHeight, m_nWidth, m_nRowHeight, {}});
    }
    const QFont& font = LanguageFont();
    for (int row = 1; row <= RowCount(); ++row) {
        const SkinArea area{0, (row - 1) * m_nRowHeight, m_nWidth, m_nRowHeight, {}};
        m_Canvas.CentredText(font, area, RowText(row), row == hovered ? qRgb(255, 0, 0) : qRgb(255, 255, 255));
    }
    const qreal ratio = m_Canvas.DevicePixelRatio();
    const QRect rows(0, 0, static_cast<int>(DeviceEdge(m_nWidth, ratio)),
                     static_cast<int>(DeviceEdge(int64_t{RowCount()} * m_nRowHeight + 1, ratio)));
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_Canvas.Finish(), rows); // rows: in the picture's device pixels
}

void MenuRowsWindow::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    const int lit = HoveredRow();
    switch (event->key()) {
    case Qt::Key_Down: LightAndAnnounce(StepMenuRow(lit, +1, RowCount())); break;
    case Qt::Key_Up: LightAndAnnounce(StepMenuRow(lit, -1, RowCount())); break;
    case Qt::Key_Home: LightAndAnnounce(StepMenuRow(NO_ROW, +1, RowCount())); break;
    case Qt::Key_End: LightAndAnnounce(StepMenuRow(NO_ROW, -1, RowCount())); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (lit != NO_ROW)
            ChooseRow(lit);
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Escape: SideKey(event->key()); break;
    default: break;
    }
}

void MenuRowsWindow::LightAndAnnounce(int row)
{
    LightRow(row);
    if (row != NO_ROW)
        AnnounceAreaFocus(*this, row);
}

std::vector<AccessibleArea> MenuRowsWindow::AccessibleAreas() const
{
    std::vector<AccessibleArea> rows;
    for (int row = 1; row <= RowCount(); ++row) {
        const MenuRowFacts facts = RowFacts(row);
        AccessibleArea& item = rows.emplace_back();
        item.id = row;
        item.role = AreaRole::MenuItem;
        item.name = RowText(row).trimmed().toStdString();
        item.state.checked = facts.current;
        item.state.hasPopup = facts.opensSubmenu;
        item.state.disabled = facts.doesNothing;
        item.rect = SkinArea{0, (row - 1) * m_nRowHeight, m_nWidth, m_nRowHeight, {}}.Rect();
        item.group = 0;
    }
    return rows;
}

int MenuRowsWindow::FocusedArea() const
{
    const int row = HoveredRow();
    return row == NO_ROW ? -1 : row;
}

void MenuRowsWindow::FocusArea(int id) { LightRow(id >= 1 && id <= RowCount() ? id : NO_ROW); }

void MenuRowsWindow::ActivateArea(int id)
{
    if (id >= 1 && id <= RowCount())
        ChooseRow(id);
}

void MenuRowsWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QAccessible::isActive()) {
        QAccessibleEvent opened(this, QAccessible::PopupMenuStart);
        QAccessible::updateAccessibility(&opened);
    }
}

void MenuRowsWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (QAccessible::isActive()) {
        QAccessibleEvent closed(this, QAccessible::PopupMenuEnd);
        QAccessible::updateAccessibility(&closed);
    }
}
