// SPDX-License-Identifier: GPL-2.0-or-later
// The primary-click warning window (see WarningDlg.h).
#include "ui/menus/qt/WarningDlg.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/access/AreaFocus.h"
#include "ui/access/qt/AreaKeys.h"
#include "ui/access/qt/FocusMark.h"
#include "ui/look/qt/InterfaceFonts.h"
#include "ui/menus/FunctionMenu.h"
#include "ui/skin/qt/SkinImage.h"
#include "ui/skin/qt/SkinRegion.h"
#include "ui/skin/SkinLayout.h"

namespace {

// Dialog template 105 (332 x 200 dialog units) in pixels: the size without a mask.
constexpr QSize TEMPLATE_SIZE(498, 325);

// The resting picture drawn to the window's size; black without one (the captions
// still show).
QImage WindowPicture(QSize size)
{
    const QImage normal = LoadSkinImage(QStringLiteral("warning_normal.jpg"));
    if (normal.size() == size)
        return normal;
    // A picture of another size is stretched to the window without keeping its proportions, so the
    // areas of the layout are still covered. The black fallback below is reached only when the
    // picture did not load.
    if (!normal.isNull())
        return normal.scaled(size).convertToFormat(QImage::Format_RGB32);
    QImage black(size, QImage::Format_RGB32);
    black.fill(Qt::black);
    return black;
}

} // namespace

WarningDlg::WarningDlg(QWidget* mainWindow) : QDialog(mainWindow, Qt::Dialog | Qt::FramelessWindowHint)
{
    setModal(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    const WindowShape shape = BuildWarningShape(TEMPLATE_SIZE);
    setFixedSize(shape.size);
    setMask(shape.region);
    // g_ptMenuPos is read once, here, so it must hold the wanted position before the dialog is
    // constructed.
    move(g_ptMenuPos.x, g_ptMenuPos.y);
    setFocusPolicy(Qt::StrongFocus);
    // What a screen reader says as the window opens; the frameless window shows no title.
    setWindowTitle(QString::fromStdString(g_WarningAreas[WARNING_MESSAGE].caption));
    AdoptSkinnedWindow(*this);
}

std::vector<AccessibleArea> WarningDlg::AccessibleAreas() const
{
    std::vector<AccessibleArea> areas;
    // The index into g_WarningAreas doubles as the area's id, which is why FocusArea, ActivateArea
    // and the painting can compare ids with the WARNING_ constants directly.
    const auto add = [&](int index, AreaRole role) {
        const SkinArea& area = g_WarningAreas[index];
        areas.push_back({index, role, area.caption, {}, {}, area.Rect()});
    };
    add(WARNING_MESSAGE, AreaRole::StaticText);
    // back() is the message only as long as this line directly follows its add; the buttons keep
    // the default.
    areas.back().focusable = false;
    add(WARNING_OK, AreaRole::PushButton);
    add(WARNING_CANCEL, AreaRole::PushButton);
    return areas;
}

void WarningDlg::FocusArea(int id)
{
    m_nFocusArea = id;
    update();
}

void WarningDlg::ActivateArea(int id)
{
    // Area ids and dialog results are separate sets of values, so the id is translated. Other ids,
    // the message's included, leave the window open.
    if (id == WARNING_OK || id == WARNING_CANCEL)
        done(id == WARNING_OK ? WARNING_RESULT_OK : WARNING_RESULT_CANCEL);
}

// Qt calls this for Tab and Shift+Tab. Returning true tells it the step was handled, so the focus
// stays in this window and moves between areas.
bool WarningDlg::focusNextPrevChild(bool next)
{
    const std::vector<AccessibleArea> areas = AccessibleAreas();
    MoveAreaFocus(*this, *this, next ? NextFocusArea(areas, m_nFocusArea) : PreviousFocusArea(areas, m_nFocusArea));
    return true;
}

// QDialog's own version would end with QDialog::Rejected instead of this dialog's Cancel code.
void WarningDlg::reject() { done(WARNING_RESULT_CANCEL); }

void WarningDlg::paintEvent(QPaintEvent*)
{
    m_Canvas.Begin(WindowPicture(size()));
    if (g_nWarningHover == WARNING_RESULT_OK || g_nWarningHover == WARNING_RESULT_CANCEL) {
        const SkinArea& button = g_WarningAreas[g_nWarningHover == WARNING_RESULT_OK ? WARNING_OK : WARNING_CANCEL];
        // Only the hovered button's area is taken from the lit picture; the captions come
        // afterwards, or this copy would cover them.
        m_Canvas.Copy(LoadSkinImage(QStringLiteral("warning_over.jpg")), button);
    }
    for (const SkinArea& area : g_WarningAreas)
        m_Canvas.CentredText(LanguageFont(), area, QString::fromStdString(area.caption), qRgb(255, 0, 0));
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_Canvas.Finish());
    // The check also keeps -1, no focus, from being used as an index.
    if (m_nFocusArea == WARNING_OK || m_nFocusArea == WARNING_CANCEL)
        DrawFocusMark(painter, g_WarningAreas[m_nFocusArea].Rect());
}

void WarningDlg::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    g_nWarningHover = WarningHoverAt(p.x(), p.y());
    // Moves within one button give the same code and cause no repaint.
    if (g_nWarningHover != g_nWarningHoverDrawn) {
        g_nWarningHoverDrawn = g_nWarningHover;
        update();
    }
}

void WarningDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The hover code is itself the dialog result, so it goes to done unchanged.
    if (g_nWarningHover == WARNING_RESULT_OK || g_nWarningHover == WARNING_RESULT_CANCEL)
        done(g_nWarningHover);
}

void WarningDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    // With no area focused (-1), Enter counts as OK.
    case Qt::Key_Enter: done(m_nFocusArea == WARNING_CANCEL ? WARNING_RESULT_CANCEL : WARNING_RESULT_OK); break;
    case Qt::Key_Escape: done(WARNING_RESULT_CANCEL); break;
    default:
        if (!HandleAreaKey(*this, *this, event->key(), event->modifiers()))
            QDialog::keyPressEvent(event);
        break;
    }
}
