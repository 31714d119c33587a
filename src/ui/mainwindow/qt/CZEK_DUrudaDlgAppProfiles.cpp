// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's side of application profiles: the focus source's news goes to the
// switch, the tray icon's tooltip says which profile a rule put on the mouse, and a
// desktop notification says what was switched.
#include <cstdio>

#include "config/ProfileConfig.h"
#include "ui/appprofiles/AppProfileTexts.h"
#include "ui/mainwindow/qt/AppTexts.h"
#include "ui/mainwindow/qt/CZEK_DUrudaDlg.h"

void CZEK_DUrudaDlg::FollowFocus(FocusSourceKind kind)
{
    std::string reason;
    m_pFocusSource = StartFocusSource(kind, [this](const FocusedWindow& window) { OnFocusedWindow(window); }, reason);
    if (!m_pFocusSource && !reason.empty())
        std::fprintf(stderr, "orbax: %s\n", FocusSourceFailedText(reason).c_str());
}

void CZEK_DUrudaDlg::OnFocusedWindow(const FocusedWindow& window)
{
    // Until the start-up's apply the mouse has nothing to switch from.
    if (!m_bStartUpFinished) {
        m_PendingFocus = window;
        return;
    }
    if (m_bEnded)
        return;
    const AppProfileChange change = m_AppProfiles.OnFocusChanged(window);
    if (change.kind == AppProfileChange::Kind::None)
        return;
    if (m_pTrayIcon) {
        // The title stays: other programs find the window by it.
        QString tip = WindowTitle(VER_SEL != 0);
        if (change.kind == AppProfileChange::Kind::Switched)
            tip += '\n' + QString::fromStdString(AppProfileChangeText(VER_SEL != 0, change));
        m_pTrayIcon->setToolTip(tip);
    }
    Notify(AppProfileNotification(VER_SEL != 0, change));
}
