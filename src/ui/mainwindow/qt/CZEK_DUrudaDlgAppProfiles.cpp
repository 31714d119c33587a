// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's side of application profiles: the focus source's news goes to the
// switch; the profile buttons and the tray icon's tooltip say which profile a rule put on
// the mouse, a desktop notification says what was switched, and what a source learns
// later is told to the user; the rules are edited in the dialog or from the command line.
#include <algorithm>
#include <cstdio>

#include "config/AppPaths.h"
#include "config/ProfileConfig.h"
#include "device/AppProfileRequests.h"
#include "platform/focus/X11WindowList.h"
#include "ui/appprofiles/AppProfileEdits.h"
#include "ui/appprofiles/AppProfileTexts.h"
#include "ui/appprofiles/GnomeExtensionTexts.h"
#include "ui/appprofiles/qt/GnomeExtensionNotice.h"
#include "ui/appprofiles/qt/AppProfilesDlg.h"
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
        std::fprintf(stderr, "orbax: %s\n", GnomeExtensionNeededLine(news.detail).c_str());
        if (qEnvironmentVariableIntValue("ORBAX_UNATTENDED") == 0)
            CGnomeExtensionNotice::Show(QString::fromStdString(news.detail), VER_SEL != 0, this);
        break;
    }
    std::fflush(stderr);
}

void CZEK_DUrudaDlg::OnFocusedWindow(const FocusedWindow& window)
{
    m_LastFocus = window;
    // Wayland-only desktops list no windows: the dialog offers what was focused instead.
    if (window != FocusedWindow{} && std::find(m_SeenApps.begin(), m_SeenApps.end(), window) == m_SeenApps.end())
        m_SeenApps.push_back(window);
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

AppProfileAnswer CZEK_DUrudaDlg::OnAppProfileRequest(const InstanceRequest& request)
{
    if (m_bEnded)
        return {false, {}, "the utility is ending"};
    AppProfileAnswer answer = CarryOutAppProfileRequest(ConfigPath(), request);
    if (answer.done && request.kind != InstanceRequest::Kind::ListRules)
        OnAppProfilesChanged();
    return answer;
}

void CZEK_DUrudaDlg::OnAppProfilesChanged()
{
    if (m_LastFocus)
        OnFocusedWindow(*m_LastFocus);
}

void CZEK_DUrudaDlg::ShowAppProfilesDialog()
{
    if (m_pAppProfilesDlg) {
        m_pAppProfilesDlg->raise();
        m_pAppProfilesDlg->activateWindow();
        return;
    }
    std::vector<FocusedWindow> windows = X11ClientWindows();
    windows.insert(windows.end(), m_SeenApps.begin(), m_SeenApps.end());
    m_pAppProfilesDlg = new CAppProfilesDlg(ConfigPath(), AppIdCandidates(windows), this);
    m_pAppProfilesDlg->setAttribute(Qt::WA_DeleteOnClose);
    // Window-modal and not exec(): the tray, the mouse's macros and the rest of the
    // program keep running while it is open.
    m_pAppProfilesDlg->setWindowModality(Qt::WindowModal);
    connect(m_pAppProfilesDlg, &QDialog::accepted, this, &CZEK_DUrudaDlg::OnAppProfilesChanged);
    m_pAppProfilesDlg->open();
}
