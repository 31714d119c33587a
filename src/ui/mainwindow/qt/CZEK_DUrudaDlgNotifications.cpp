// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's desktop notifications: profile switches by application rules and the
// mouse's own DPI and report-rate switches.
#include "config/DeviceSettings.h"
#include "config/IniSnapshot.h"
#include "config/ProfileConfig.h"
#include "platform/DesktopNotifications.h"
#include "platform/session/SessionBus.h"
#include "ui/appprofiles/AppProfileTexts.h"
#include "ui/mainwindow/qt/CZEK_DUrudaDlg.h"

void CZEK_DUrudaDlg::OnMouseSwitched(const MouseSwitch& change)
{
    Notify(MouseSwitchNotification(VER_SEL != 0, change));
}

void CZEK_DUrudaDlg::Notify(const NotificationText& text)
{
    if (m_bEnded || text.summary.empty() || !ReadNotificationsOn(m_AppProfiles.Settings()))
        return;
    // Made at the first use: a run that never notifies never asks the bus.
    if (!m_pNotifications)
        m_pNotifications = new DesktopNotifications(SessionBusIfAnswering(), this);
    m_pNotifications->Show(QString::fromStdString(text.summary), QString::fromStdString(text.body));
}
