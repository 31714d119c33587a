// SPDX-License-Identifier: GPL-2.0-or-later
// The submenu of a function-menu row (see SubMenuDlg.h).
#include "ui/menus/qt/SubMenuDlg.h"

#include <QMouseEvent>
#include <chrono>
#include <thread>

#include "config/ConfigRules.h"
#include "macros/MacroEdit.h"
#include "ui/access/qt/AreaAnnouncements.h"
#include "ui/look/qt/Captions.h"
#include "ui/menus/qt/MenuDlg.h"

QPointer<CSubMenuDlg> g_pSubMenuDlg;

namespace {

// The size the submenu is moved to before its items clip it.
constexpr QSize SUBMENU_WINDOW_SIZE(300, 400);

} // namespace

CSubMenuDlg::CSubMenuDlg(QWidget* menu)
    : MenuRowsWindow(menu, QStringLiteral("advanced menu"), SUBMENU_ROWS, SUBMENU_WINDOW_SIZE),
      m_nMenuRow(g_nMenuHoverRow), m_nItemCount(SubmenuItemCount(g_nMenuHoverRow))
{
    if (HasSize())
        m_nVisibleHeight = ClipToRows();
    g_bCloseMenuRequest = false;
    // Named as the menu row that opened it.
    setAccessibleName(FunctionCodeText(m_nMenuRow));
    AdoptSkinnedWindow(*this);
}

CSubMenuDlg::~CSubMenuDlg()
{
    if (g_pSubMenuDlg == this) {
        g_pSubMenuDlg = nullptr;
        g_bSubMenuOpen = false;
    }
}

QString CSubMenuDlg::RowText(int row) const
{
    if (m_nMenuRow == MENU_ROW_USER_MACROS)
        return QString::fromStdU16String(MacroName(row - 1));
    return FunctionCodeText(SubmenuItemCode(m_nMenuRow, row));
}

void CSubMenuDlg::mouseMoveEvent(QMouseEvent* event)
{
    if (ForwardToFunctionMenus(*event, this))
        return;
    m_nHoverRow = RowAt(event->position().toPoint());
    if (m_nHoverRow != m_nLastRow) {
        m_nLastRow = m_nHoverRow;
        repaint();
    }
}

void CSubMenuDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_bPressed = true;
    repaint();
}

void CSubMenuDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_bPressed = false;
    if (ForwardToFunctionMenus(*event, this) || m_nHoverRow == NO_ROW)
        return;
    ChooseRow(m_nHoverRow);
}

void CSubMenuDlg::LightRow(int row)
{
    m_nHoverRow = row;
    m_nLastRow = row;
    repaint();
}

void CSubMenuDlg::ChooseRow(int row)
{
    m_nHoverRow = row;
    AssignButtonFunction(g_nMenuSlot, SubmenuItemCode(m_nMenuRow, row));
    g_bCloseMenuRequest = true;
    repaint();
    // The menu goes out of sight now; the main window's paint destroys it.
    QWidget* mainWindow = nullptr;
    if (g_pMenuDlg) {
        mainWindow = g_pMenuDlg->parentWidget();
        g_pMenuDlg->hide();
    }
    if (mainWindow)
        mainWindow->repaint();
    // A main window that is not on screen gets no paint: the request is honoured here.
    HonourCloseMenuRequest();
    // The chosen item stays lit a moment before the submenu goes too.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    DestroySubmenuWindow();
}

void CSubMenuDlg::SideKey(int key)
{
    if (key != Qt::Key_Left && key != Qt::Key_Escape)
        return;
    DestroySubmenuWindow();
    // The menu kept the row that opened the submenu lit: the focus is back there.
    if (g_pMenuDlg && g_nMenuHoverRow != NO_ROW)
        AnnounceAreaFocus(*g_pMenuDlg, g_nMenuHoverRow);
}

MenuRowFacts CSubMenuDlg::RowFacts(int row) const { return SubmenuItemFacts(g_nMenuSlot, m_nMenuRow, row); }

void OpenSubmenuWindow(CMenuDlg& menu)
{
    auto* submenu = new CSubMenuDlg(&menu);
    if (!submenu->HasSize()) {
        delete submenu;
        return;
    }
    g_pSubMenuDlg = submenu;
    g_bSubMenuOpen = true;
    const QPoint menuTopLeft = menu.mapToGlobal(QPoint(0, 0));
    submenu->move(menuTopLeft.x() + menu.RowWidth(),
                  menuTopLeft.y() + SubmenuOffset(g_nMenuHoverRow, menu.RowHeight()));
    // A macro submenu without macros has no rows to show.
    if (submenu->VisibleHeight() > 0)
        submenu->show();
}

void DestroySubmenuWindow()
{
    if (CSubMenuDlg* submenu = g_pSubMenuDlg) {
        g_pSubMenuDlg = nullptr;
        submenu->hide();
        submenu->deleteLater();
    }
    g_bSubMenuOpen = false;
}
