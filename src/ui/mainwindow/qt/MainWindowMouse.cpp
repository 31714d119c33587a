// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's side of the mouse handling (see MainWindowMouse.h).
#include "ui/mainwindow/qt/MainWindowMouse.h"

#include <QMenu>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "device/LedPreview.h"
#include "ui/menus/qt/MenuDlg.h"
#include "ui/menus/qt/WarningDlg.h"
#include "ui/menus/qt/ZekMenu.h"
#include "ui/PageState.h"
#include "ui/skin/MainAreas.h"
#include "ui/skin/SkinLayout.h"
#include "ui/skin/qt/SkinRegion.h"

MainWindowMouse::MainWindowMouse(QWidget& window, MainWindowShell& shell)
    : m_Window(window), m_Shell(shell), m_QtDialogs(&window), m_pDialogs(&m_QtDialogs)
{
}

void MainWindowMouse::MouseMove(const QMouseEvent& event)
{
    if (m_bDragging) {
        // While the window is being dragged it sees no moves of its own.
        m_Window.move(event.globalPosition().toPoint() - m_ptDragOffset);
        return;
    }
    // A press on a button slot opened the menu; dragged over it, the pointer is the
    // menu's, and no area of the window stays lit under it.
    if (g_bMenuOpen && ForwardToFunctionMenus(event, &m_Window)) {
        MouseLeave();
        return;
    }
    const QPoint p = event.position().toPoint();
    OnMouseMove(p.x(), p.y(), *this);
}

void MainWindowMouse::MouseLeave()
{
    if (m_bDragging)
        return;
    // A point left of and above every area: all three hovers become NO_AREA.
    OnMouseMove(-1, -1, *this);
}

void MainWindowMouse::MousePress(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return;
    m_ptPressGlobal = event.globalPosition().toPoint();
    const QPoint p = event.position().toPoint();
    // The pointer may not have moved since a menu closed by a key took the hover away.
    OnMouseMove(p.x(), p.y(), *this);
    OnLButtonDown(p.x(), p.y(), *this);
}

void MainWindowMouse::MouseRelease(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return;
    if (m_bDragging) {
        // The release that ends a drag belongs to the drag, not to the window.
        m_bDragging = false;
        return;
    }
    if (g_bMenuOpen && ForwardToFunctionMenus(event, &m_Window))
        MouseLeave(); // the release chose in the menu; no area of the window acts on it
    const QPoint p = event.position().toPoint();
    OnLButtonUp(p.x(), p.y(), *this);
}

void MainWindowMouse::RepaintNow(RepaintArea area)
{
    if (area == RepaintArea::AdvancedRegion && !g_rgnAdvancedRepaint.isEmpty())
        m_Window.repaint(g_rgnAdvancedRepaint);
    else
        m_Window.repaint();
}

void MainWindowMouse::Invalidate(RepaintArea area)
{
    if (area == RepaintArea::AdvancedRegion && !g_rgnAdvancedRepaint.isEmpty())
        m_Window.update(g_rgnAdvancedRepaint);
    else
        m_Window.update();
}

void MainWindowMouse::StartDrag(int, int)
{
    QWindow* handle = m_Window.windowHandle();
    if (handle && handle->startSystemMove())
        return;
    m_ptDragOffset = m_ptPressGlobal - m_Window.pos();
    m_bDragging = true;
}

void MainWindowMouse::HideToTray() { m_Shell.OnClose(); }

void MainWindowMouse::Minimise()
{
    // Posted, as the system command would be: the window shrinks after the release.
    QMetaObject::invokeMethod(
        &m_Window, [shell = &m_Shell] { shell->OnSysCommand(MainWindowShell::SC_MINIMIZE); }, Qt::QueuedConnection);
}

void MainWindowMouse::StartLedPreviewThread()
{
    StartLedPreview([] { return g_nCurPage == PAGE_COLOR; });
}

void MainWindowMouse::Repaint() { m_Window.update(); }

SkinTables& MainWindowMouse::Skin() { return m_Shell.Skin(); }

void MainWindowMouse::LanguageChanged() { m_Shell.OnLanguageChanged(); }

void MainWindowMouse::UserMacrosReloaded()
{
    if (g_nCurPage == PAGE_ADVANCED)
        m_Shell.MacroPage().RefreshMacroList();
    m_Window.update();
}

ScreenPoint MainWindowMouse::ScreenOrigin()
{
    const QPoint origin = m_Window.mapToGlobal(QPoint(0, 0));
    return {origin.x(), origin.y()};
}

int MainWindowMouse::AskPrimaryClickWarning()
{
    WarningDlg warning(&m_Window);
    return warning.exec();
}

void MainWindowMouse::ShowFunctionMenu()
{
    OpenMenuWindow(&m_Window, Skin().m_MainAreas[MAIN_SLOT_FIRST + g_nMenuSlot].height);
}

void MainWindowMouse::DestroyFunctionMenu() { DestroyMenuWindow(); }

void MainWindowMouse::ShowEventMenu(ScreenPoint at)
{
    if (QMenu* menu = g_menuEventContext.Popup())
        menu->popup(QPoint(at.x, at.y));
}
