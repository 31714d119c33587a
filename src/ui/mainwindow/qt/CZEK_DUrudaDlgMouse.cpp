// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's mouse handlers and the window side of the profile operations: the
// handlers only forward to the mouse handling, then let Qt's default handling run.
#include <QMenu>
#include <QMouseEvent>

#include "config/ProfileConfig.h"
#include "ui/mainwindow/qt/AppTexts.h"
#include "ui/mainwindow/qt/CZEK_DUrudaDlg.h"
#include "ui/menus/qt/ZekMenu.h"
#include "ui/profiles/ProfileOperations.h"

void CZEK_DUrudaDlg::mouseMoveEvent(QMouseEvent* event)
{
    m_Mouse.MouseMove(*event);
    QWidget::mouseMoveEvent(event);
}

void CZEK_DUrudaDlg::mousePressEvent(QMouseEvent* event)
{
    m_Mouse.MousePress(*event);
    QWidget::mousePressEvent(event);
}

void CZEK_DUrudaDlg::mouseReleaseEvent(QMouseEvent* event)
{
    m_Mouse.MouseRelease(*event);
    QWidget::mouseReleaseEvent(event);
}

void CZEK_DUrudaDlg::mouseDoubleClickEvent(QMouseEvent*)
{
    // The second press of a double click is no click of its own (Qt's default would
    // make it one): a fast double click on +/- changes the value once.
}

void CZEK_DUrudaDlg::leaveEvent(QEvent* event)
{
    m_Mouse.MouseLeave();
    QWidget::leaveEvent(event);
}

void CZEK_DUrudaDlg::changeEvent(QEvent* event)
{
    // Coming back from minimised, the page replaces the icon; without a window manager
    // nothing else would ask for that paint.
    if (event->type() == QEvent::WindowStateChange)
        update();
    QWidget::changeEvent(event);
}

void CZEK_DUrudaDlg::OnLanguageChanged()
{
    const QString title = WindowTitle(VER_SEL != 0);
    setWindowTitle(title);
    m_QtTexts.Follow(VER_SEL != 0);
    ReloadOwnerDrawnMenus(VER_SEL != 0, this, MenuCommands());
    if (m_pTrayIcon) {
        UpdateTrayToolTip();
        m_pTrayIcon->setContextMenu(TrayMenu());
    }
}

void CZEK_DUrudaDlg::ApplyProfile(int profile) { ::ApplyProfile(profile, m_Mouse); }
