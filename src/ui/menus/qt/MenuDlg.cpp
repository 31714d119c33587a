// SPDX-License-Identifier: GPL-2.0-or-later
// The function menu of a button slot (see MenuDlg.h).
#include "ui/menus/qt/MenuDlg.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include "config/ConfigRules.h"
#include "config/ProfileConfig.h"
#include "macros/RecordingState.h"
#include "platform/session/QtPlatformChoice.h"
#include "ui/look/qt/Captions.h"
#include "ui/menus/FunctionMenu.h"
#include "ui/menus/FunctionMenuNames.h"
#include "ui/menus/qt/MenuFlipAnchor.h"
#include "ui/menus/qt/SubMenuDlg.h"

QPointer<CMenuDlg> g_pMenuDlg;

namespace {

// The size the menu is moved to before its rows clip it.
constexpr QSize MENU_WINDOW_SIZE(300, 300);

} // namespace

CMenuDlg::CMenuDlg(QWidget* owner) : MenuRowsWindow(owner, QStringLiteral("menu"), FUNCTION_MENU_ROWS, MENU_WINDOW_SIZE)
{
    // The submenu found its menu by this text once; it stays the window's name.
    setWindowTitle(QStringLiteral("MainMenuDlg"));
    setAccessibleName(QString::fromStdString(FunctionMenuName(g_nMenuSlot, VER_SEL != 0)));
    if (HasSize())
        ClipToRows();
    g_nMenuHoverRow = NO_ROW;
    // Installed after the main window's own filter, so it sees the keys first.
    qApp->installEventFilter(this);
    AdoptSkinnedWindow(*this);
}

CMenuDlg::~CMenuDlg()
{
    if (g_pMenuDlg == this) {
        g_pMenuDlg = nullptr;
        g_bMenuOpen = false;
    }
}

QWidget* CMenuDlg::MainWindow() const
{
    QWidget* owner = parentWidget();
    if (dynamic_cast<MenuFlipAnchor*>(owner))
        return owner->parentWidget();
    return owner;
}

int CMenuDlg::RowCount() const { return FUNCTION_MENU_ROWS; }

int CMenuDlg::HoveredRow() const { return g_nMenuHoverRow; }

QString CMenuDlg::RowText(int row) const { return FunctionCodeText(row); }

MenuRowFacts CMenuDlg::RowFacts(int row) const { return FunctionMenuRowFacts(g_nMenuSlot, row); }

void CMenuDlg::mouseMoveEvent(QMouseEvent* event)
{
    // A drag from a row into the submenu keeps the row and its submenu.
    if (ForwardToFunctionMenus(*event, this))
        return;
    const int row = RowAt(event->position().toPoint());
    g_nMenuHoverRow = row;
    if (row != m_nLastRow) {
        m_nLastRow = row;
        RepaintWithSubmenu();
    }
}

void CMenuDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_bPressed = true;
    RepaintWithSubmenu();
}

void CMenuDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_bPressed = false;
    if (ForwardToFunctionMenus(*event, this))
        return;
    RepaintWithSubmenu();
    if (g_nMenuHoverRow >= 1 && g_nMenuHoverRow <= MENU_LAST_ASSIGNING_ROW)
        AssignRow(g_nMenuHoverRow);
}

void CMenuDlg::AssignRow(int row)
{
    AssignButtonFunction(g_nMenuSlot, row);
    // The slot shows its new function now, not when the pointer next moves there.
    if (QWidget* owner = MainWindow())
        owner->update();
    DestroyMenuWindow();
}

void CMenuDlg::LightRow(int row)
{
    g_nMenuHoverRow = row;
    m_nLastRow = row;
    repaint();
    if (g_bSubMenuOpen)
        DestroySubmenuWindow();
}

void CMenuDlg::ChooseRow(int row)
{
    if (row >= 1 && row <= MENU_LAST_ASSIGNING_ROW) {
        AssignRow(row);
        return;
    }
    if (!SubmenuOfRow(row))
        return;
    LightRow(row);
    OpenSubmenuWindow(*this);
    // A macro submenu without macros has no row to light: the keys stay here.
    if (g_pSubMenuDlg && g_pSubMenuDlg->RowCount() > 0)
        g_pSubMenuDlg->LightAndAnnounce(1);
}

void CMenuDlg::SideKey(int key)
{
    if (key == Qt::Key_Right && SubmenuOfRow(g_nMenuHoverRow))
        ChooseRow(g_nMenuHoverRow);
    else if (key == Qt::Key_Escape)
        DestroyMenuWindow();
}

MenuRowsWindow& CMenuDlg::KeyWindow()
{
    CSubMenuDlg* submenu = g_pSubMenuDlg;
    if (submenu && submenu->isVisible() && submenu->HoveredRow() != NO_ROW)
        return *submenu;
    return *this;
}

bool CMenuDlg::eventFilter(QObject* receiver, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    QWidget* owner = MainWindow();
    // A recording keeps every key; a menu on its way out takes none.
    if (g_bRecording || !owner || g_pMenuDlg != this || !isVisible())
        return false;
    if (type == QEvent::ShortcutOverride) {
        // No shortcut of the main window acts on a key meant for the menu.
        const auto* widget = qobject_cast<QWidget*>(receiver);
        if (!widget || widget->window() != owner)
            return false;
        event->accept();
        return true;
    }
    // Key events as they arrive at the main window's native window: once each.
    if (receiver != owner->windowHandle())
        return false;
    if (type == QEvent::KeyPress)
        QCoreApplication::sendEvent(&KeyWindow(), event);
    return true;
}

void CMenuDlg::RepaintWithSubmenu()
{
    repaint();
    if (g_bSubMenuOpen)
        DestroySubmenuWindow();
    if (SubmenuOfRow(g_nMenuHoverRow))
        OpenSubmenuWindow(*this);
}

void OpenMenuWindow(QWidget* mainWindow, int slotHeight)
{
    auto* menu = new CMenuDlg(mainWindow);
    if (!menu->HasSize()) {
        delete menu;
        return;
    }
    g_pMenuDlg = menu;
    g_bMenuOpen = true;
    const QPoint below(g_ptMenuPos.x, g_ptMenuPos.y);
    if (OnNativeWayland()) {
        auto* anchor = new MenuFlipAnchor(mainWindow, below, slotHeight, menu->size());
        menu->setParent(anchor, menu->windowFlags());
        anchor->show();
        menu->move(anchor->MenuPosition());
    } else {
        menu->move(below);
    }
    menu->show();
}

void DestroyMenuWindow()
{
    // The menu owns its submenu, which goes first and clears its own flag.
    DestroySubmenuWindow();
    if (CMenuDlg* menu = g_pMenuDlg) {
        g_pMenuDlg = nullptr;
        menu->hide();
        // Its own handlers may be running: it is freed once they are done.
        menu->deleteLater();
        if (auto* anchor = dynamic_cast<MenuFlipAnchor*>(menu->parentWidget())) {
            anchor->hide();
            anchor->deleteLater();
        }
    }
    g_bMenuOpen = false;
}

bool ForwardToFunctionMenus(const QMouseEvent& event, const QWidget* from)
{
    const QPointF global = event.globalPosition();
    for (MenuRowsWindow* window : {static_cast<MenuRowsWindow*>(g_pSubMenuDlg.data()),
                                   static_cast<MenuRowsWindow*>(g_pMenuDlg.data())}) {
        if (!window || window == from || !window->Covers(global))
            continue;
        QMouseEvent moved(event.type(), window->mapFromGlobal(global), global, event.button(), event.buttons(),
                          event.modifiers());
        QCoreApplication::sendEvent(window, &moved);
        return true;
    }
    return false;
}

void HonourCloseMenuRequest()
{
    if (!g_bCloseMenuRequest)
        return;
    g_bCloseMenuRequest = false;
    if (g_bMenuOpen)
        DestroyMenuWindow();
}
