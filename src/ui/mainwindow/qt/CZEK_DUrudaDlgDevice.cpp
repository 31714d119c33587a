// SPDX-License-Identifier: GPL-2.0-or-later
// The main window following the mouse: a start without it, its arrival and removal, a
// mouse it may not open, and the wake from sleep.
#include <QMessageBox>
#include <chrono>
#include <thread>

#include "config/ProfileConfig.h"
#include "config/UdevRule.h"
#include "device/ApplyConfiguration.h"
#include "device/DeviceHandles.h"
#include "device/Discovery.h"
#include "ui/mainwindow/qt/AppTexts.h"
#include "ui/mainwindow/qt/CZEK_DUrudaDlg.h"
#include "ui/MouseMessages.h"

void CZEK_DUrudaDlg::SetWaitForMouse(bool wait)
{
    m_bWaitForMouse = wait;
    ::SetWaitForMouse(wait);
}

bool CZEK_DUrudaDlg::StartWithoutMouse()
{
    if (MouseAccessDenied()) {
        // Ending at once would take the message with it: it waits for its OK first.
        if (!m_bWaitForMouse) {
            ShowMessageBox(QString::fromStdString(MouseAccessDeniedText(VER_SEL != 0, InstalledUdevRulePath())),
                           QString());
            ExitDriver();
            return false;
        }
        TellAccessDenied();
        return true;
    }
    if (m_bWaitForMouse)
        return true;
    ShowMessageBox(PlugInPromptText(VER_SEL != 0), QString());
    ExitDriver();
    return false;
}

void CZEK_DUrudaDlg::TellAccessDenied()
{
    // The mouse's nodes arrive and change one by one: one message per arrival.
    if (m_bToldAccessDenied)
        return;
    m_bToldAccessDenied = true;
    ShowNotice(QString::fromStdString(MouseAccessDeniedText(VER_SEL != 0, InstalledUdevRulePath())));
}

void CZEK_DUrudaDlg::ApplyToOpenedMouse()
{
    // The mouse gets a moment between the opening of its collections and the first
    // configuration report.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    SendWantedConfiguration();
}

void CZEK_DUrudaDlg::OnDeviceChanged(bool arrived, const QString& path)
{
    switch (OnDeviceChange(arrived, path.toStdString())) {
    case MouseLinkChange::Connected:
        m_bToldAccessDenied = false;
        ResetMouseMessages();
        if (m_pNotice)
            m_pNotice->close(); // what it said no longer holds
        // During the start-up the rest of it applies.
        if (m_bStartUpFinished)
            ApplyToOpenedMouse();
        break;
    case MouseLinkChange::AccessDenied:
        TellAccessDenied();
        break;
    case MouseLinkChange::Removed:
        m_bToldAccessDenied = false;
        break;
    case MouseLinkChange::None:
        break;
    }
    UpdateTrayToolTip();
    update(); // the main page's state line
}

void CZEK_DUrudaDlg::OnResume()
{
    // A mouse that went away during the sleep is applied to when it is back.
    if (m_bStartUpFinished && !m_bEnded && g_bConnected && MouseCollectionsOpen())
        SendWantedConfiguration();
}

void CZEK_DUrudaDlg::UpdateTrayToolTip()
{
    if (!m_pTrayIcon)
        return;
    // The title stays first: other programs find the window by it. Then the mouse's
    // state, and which profile a rule put on it.
    const bool english = VER_SEL != 0;
    QString tip = WindowTitle(english) + '\n' + QString::fromStdString(MouseStateText(CurrentMouseConnection(), english));
    if (!m_AppProfileToolTipLine.empty())
        tip += '\n' + QString::fromStdString(m_AppProfileToolTipLine);
    m_pTrayIcon->setToolTip(tip);
}

void CZEK_DUrudaDlg::ShowNotice(const QString& text)
{
    if (qEnvironmentVariableIntValue("ORBAX_UNATTENDED") != 0) {
        ShowMessageBox(text, QString()); // written to stderr, nothing waits
        return;
    }
    if (!m_pNotice) {
        m_pNotice = new QMessageBox(QMessageBox::Information, WindowTitle(VER_SEL != 0), text, QMessageBox::Ok, this);
        m_pNotice->setAttribute(Qt::WA_DeleteOnClose);
        m_pNotice->setModal(false);
    }
    m_pNotice->setText(text);
    m_pNotice->show();
    m_pNotice->raise();
}
