// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's commands: show, hide to the tray, minimise, about, exit, and the
// context menu that stands in for the system menu.
#include <QContextMenuEvent>
#include <QMenu>

#include "config/ProfileConfig.h"
#include "platform/session/QtPlatformChoice.h"
#include "ui/appprofiles/AppProfilesDialogTexts.h"
#include "ui/mainwindow/qt/AboutDlg.h"
#include "ui/mainwindow/qt/AppTexts.h"
#include "ui/mainwindow/qt/CZEK_DUrudaDlg.h"
#include "ui/menus/MenuResources.h"
#include "ui/menus/qt/MenuDlg.h"
#include "ui/menus/qt/ZekMenu.h"
#include "ui/PageState.h"
#include "ui/skin/MainAreas.h"

CZekMenu::CommandHandler CZEK_DUrudaDlg::MenuCommands()
{
    return [this](int command) { OnCommand(command); };
}

void CZEK_DUrudaDlg::OnCommand(int command)
{
    switch (command) {
    case ID_SHOW_WINDOW_EN:
    case ID_SHOW_WINDOW_CN:
        ShowAndRestore();
        break;
    case ID_EXIT_DRIVER_EN:
    case ID_EXIT_DRIVER_CN:
        ExitDriver();
        break;
    case IDM_ABOUTBOX:
        ShowAboutBox();
        break;
    default:
        m_MacroPage.OnEventMenuCommand(command);
        break;
    }
}

void CZEK_DUrudaDlg::OnSysCommand(int command)
{
    const int id = command & ~0xF;
    if (id == IDM_ABOUTBOX)
        ShowAboutBox();
    else if (id == SC_MINIMIZE)
        showMinimized();
}

void CZEK_DUrudaDlg::OnClose()
{
    showMinimized();
    // Without a status area a hidden window could never be shown again: stay minimised.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    hide();
    AddTrayIcon();
}

void CZEK_DUrudaDlg::ShowAndRestore()
{
    if (m_bEnded)
        return;
    // A Wayland client cannot un-minimise itself (Qt does not even learn that it was
    // minimised); a window mapped anew is shown by every compositor.
    if (OnNativeWayland() && isVisible()) {
        DestroyMenuWindow(); // a popup may not outlive its parent's mapping
        hide();
    }
    show();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void CZEK_DUrudaDlg::contextMenuEvent(QContextMenuEvent* event)
{
    // The Menu key (or Shift+F10) on a focused button slot opens its function menu, as a
    // click on the slot does.
    if (event->reason() == QContextMenuEvent::Keyboard && hasFocus() && g_nCurPage == PAGE_MAIN
        && m_nFocusArea >= MAIN_SLOT_FIRST && m_nFocusArea <= MAIN_SLOT_LAST) {
        ActivateArea(m_nFocusArea);
        return;
    }
    // The window has no title bar; its "system menu" is this context menu.
    const bool english = VER_SEL != 0;
    QMenu menu(this);
    menu.addAction(MinimizeEntryText(english), this, [this] { OnSysCommand(SC_MINIMIZE); });
    menu.addAction(QString::fromUtf8(AppProfilesTexts(VER_SEL != 0).menuEntry), this,
                   [this] { ShowAppProfilesDialog(); });
    menu.addSeparator();
    menu.addAction(AboutEntryText(english), this, [this] { OnSysCommand(IDM_ABOUTBOX); });
    // Without a notification area this is the only way out; it is the tray's own command.
    menu.addSeparator();
    const MenuResourceItem& exit = TrayExitItem(english);
    menu.addAction(QString::fromUtf8(exit.text.data(), qsizetype(exit.text.size())).trimmed(), this,
                   [this, command = exit.command] { OnCommand(command); });
    menu.exec(event->globalPos());
}

void CZEK_DUrudaDlg::ShowAboutBox()
{
    CAboutDlg about(m_hIcon, this);
    about.exec();
}
