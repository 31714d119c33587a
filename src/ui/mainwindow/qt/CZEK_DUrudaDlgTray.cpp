// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's notification-area icon: added once, its menu and tooltip in the
// window's language, a click or double click that shows the window.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QMenu>

#include "config/ProfileConfig.h"
#include "platform/session/QtPlatformChoice.h"
#include "platform/session/SessionBus.h"
#include "ui/mainwindow/qt/AppTexts.h"
#include "ui/mainwindow/qt/CZEK_DUrudaDlg.h"
#include "ui/menus/qt/ZekMenu.h"

QMenu* CZEK_DUrudaDlg::TrayMenu() const { return g_menuTray.Popup(); }

void CZEK_DUrudaDlg::AddTrayIcon()
{
    if (m_pTrayIcon)
        return; // there is never more than one icon
    // Qt's only tray that can turn up after the icon is made is X11's. On Wayland an icon
    // made while no StatusNotifierItem host runs never shows, and Qt warns on making it.
    if (OnNativeWayland() && !QSystemTrayIcon::isSystemTrayAvailable())
        return;
    // The window's icon: themed where installed, so a StatusNotifierItem host draws it at
    // its own size from the theme (the item's IconName).
    m_pTrayIcon = new QSystemTrayIcon(m_hIcon, this);
    UpdateTrayToolTip();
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
    const QDBusConnection bus = SessionBusIfAnswering(); // never waits on a bus that hangs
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
