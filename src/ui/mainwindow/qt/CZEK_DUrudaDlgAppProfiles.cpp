// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's side of application profiles, which the follower decides: the
// profile buttons and the tray icon's tooltip say which profile a rule put on the mouse,
// a desktop notification says what was switched, and a step the user must take is shown;
// the rules are edited in the dialog or from the command line.
#include <cstdio>

#include "config/AppPaths.h"
#include "config/ProfileConfig.h"
#include "ui/appprofiles/qt/AppProfilesDlg.h"
#include "ui/appprofiles/qt/GnomeExtensionNotice.h"
#include "ui/mainwindow/qt/CZEK_DUrudaDlg.h"

void CZEK_DUrudaDlg::ShowAppProfileChange(const AppProfileShown& shown)
{
    update(); // the profile buttons show which one the mouse has
    m_AppProfileToolTipLine = shown.toolTipLine;
    UpdateTrayToolTip();
    Notify(shown.notification);
}

void CZEK_DUrudaDlg::OfferGnomeExtension(const std::string& uuid)
{
    // Unattended runs have the line on stderr alone: the offer waits for a click.
    if (qEnvironmentVariableIntValue("ORBAX_UNATTENDED") == 0)
        CGnomeExtensionNotice::Show(QString::fromStdString(uuid), VER_SEL != 0, this);
}

void CZEK_DUrudaDlg::LogAppProfileLine(const std::string& line)
{
    std::fprintf(stderr, "orbax: %s\n", line.c_str());
    std::fflush(stderr);
}

AppProfileAnswer CZEK_DUrudaDlg::OnAppProfileRequest(const InstanceRequest& request)
{
    return m_AppProfiles.CarryOut(request);
}

void CZEK_DUrudaDlg::ShowAppProfilesDialog()
{
    if (m_pAppProfilesDlg) {
        m_pAppProfilesDlg->raise();
        m_pAppProfilesDlg->activateWindow();
        return;
    }
    m_pAppProfilesDlg = new CAppProfilesDlg(ConfigPath(), m_AppProfiles.OfferedAppIds(), this);
    m_pAppProfilesDlg->setAttribute(Qt::WA_DeleteOnClose);
    // Window-modal and not exec(): the tray, the mouse's macros and the rest of the
    // program keep running while it is open.
    m_pAppProfilesDlg->setWindowModality(Qt::WindowModal);
    connect(m_pAppProfilesDlg, &QDialog::accepted, this, [this] { m_AppProfiles.OnRulesChanged(); });
    m_pAppProfilesDlg->open();
}
