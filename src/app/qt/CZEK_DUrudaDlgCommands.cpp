// The main window's notification icon and window commands: show, hide to the tray,
// minimise, about, exit.
#include <QContextMenuEvent>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QMenu>

#include "app/qt/AboutDlg.h"
#include "app/qt/AppTexts.h"
#include "app/qt/CZEK_DUrudaDlg.h"
#include "config/ProfileConfig.h"
#include "ui/MenuResources.h"
#include "ui/controls/ZekMenu.h"

CZekMenu::CommandHandler CZEK_DUrudaDlg::MenuCommands()
{
    return [this](int command) { OnCommand(command); };
}

QMenu* CZEK_DUrudaDlg::TrayMenu() const { return g_menuTray.Popup(); }

void CZEK_DUrudaDlg::AddTrayIcon()
{
    if (m_pTrayIcon)
        return; // there is never more than one icon
    // By its themed name where the icon is installed: a StatusNotifierItem host then draws
    // it at its own size from the theme (the item's IconName). Else the shipped image.
    m_pTrayIcon = new QSystemTrayIcon(QIcon::fromTheme(QStringLiteral("orbax"), m_hIcon), this);
    m_pTrayIcon->setToolTip(WindowTitle(VER_SEL != 0));
    m_pTrayIcon->setContextMenu(TrayMenu());
    connect(m_pTrayIcon, &QSystemTrayIcon::activated, this, &CZEK_DUrudaDlg::OnTrayNotify);
    m_pTrayIcon->show();
    m_bTrayClickShows = TrayReportsOnlyActivation();
}

bool CZEK_DUrudaDlg::TrayReportsOnlyActivation()
{
    // Qt hands the icon to a StatusNotifierItem host (KDE, GNOME's AppIndicator
    // extension) whenever the watcher is on the session bus; such hosts report a click
    // as an activation and never a double click.
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface()
           && bus.interface()->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher")).value();
}

void CZEK_DUrudaDlg::DeleteTrayIcon()
{
    if (!m_pTrayIcon)
        return;
    m_pTrayIcon->hide();
    delete m_pTrayIcon;
}

void CZEK_DUrudaDlg::OnTrayNotify(QSystemTrayIcon::ActivationReason reason)
{
    // The right click opens the context menu by itself, without showing the window.
    if (reason == QSystemTrayIcon::DoubleClick || (reason == QSystemTrayIcon::Trigger && m_bTrayClickShows))
        ShowAndRestore();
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
    show();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void CZEK_DUrudaDlg::contextMenuEvent(QContextMenuEvent* event)
{
    // The window has no title bar; its "system menu" is this context menu.
    QMenu menu(this);
    menu.addAction(QStringLiteral("Minimize"), this, [this] { OnSysCommand(SC_MINIMIZE); });
    menu.addSeparator();
    menu.addAction(QString::fromUtf8(IDS_ABOUTBOX_TEXT), this, [this] { OnSysCommand(IDM_ABOUTBOX); });
    menu.exec(event->globalPos());
}

void CZEK_DUrudaDlg::ShowAboutBox()
{
    CAboutDlg about(m_hIcon, this);
    about.exec();
}
