// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's side of application profiles: the focus source's news goes to the
// switch; the profile buttons and the tray icon's tooltip say which profile a rule put on
// the mouse, a desktop notification says what was switched, and what a source learns
// later is told to the user.
#include <cstdio>

#include "config/ProfileConfig.h"
#include "ui/appprofiles/AppProfileTexts.h"
#include "ui/mainwindow/qt/AppTexts.h"
#include "ui/mainwindow/qt/CZEK_DUrudaDlg.h"

void CZEK_DUrudaDlg::FollowFocus(FocusSourceKind kind)
{
    std::string reason;
    m_pFocusSource = StartFocusSource(
        kind, [this](const FocusedWindow& window) { OnFocusedWindow(window); }, reason,
        [this](const FocusSourceNews& news) { OnFocusSourceNews(news); });
    if (!m_pFocusSource && !reason.empty())
        std::fprintf(stderr, "orbax: %s\n", FocusSourceFailedText(reason).c_str());
}

void CZEK_DUrudaDlg::OnFocusSourceNews(const FocusSourceNews& news)
{
    if (m_bEnded)
        return;
    switch (news.kind) {
    case FocusSourceNews::Kind::Trouble:
        std::fprintf(stderr, "orbax: %s\n", FocusSourceTroubleText(news.detail).c_str());
        break;
    case FocusSourceNews::Kind::ExtensionNotEnabled:
        std::fprintf(stderr, "orbax: %s\n", EnableGnomeExtensionText(true, news.detail).c_str());
        ShowNotice(QString::fromStdString(EnableGnomeExtensionText(VER_SEL != 0, news.detail)));
        break;
    }
    std::fflush(stderr);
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
    update(); // the profile buttons show which one the mouse has
    if (m_pTrayIcon) {
        // The title stays: other programs find the window by it.
        QString tip = WindowTitle(VER_SEL != 0);
        if (change.kind == AppProfileChange::Kind::Switched)
            tip += '\n' + QString::fromStdString(AppProfileChangeText(VER_SEL != 0, change));
        m_pTrayIcon->setToolTip(tip);
    }
    Notify(AppProfileNotification(VER_SEL != 0, change));
}
