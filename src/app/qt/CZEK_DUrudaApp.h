// SPDX-License-Identifier: GPL-2.0-or-later
// CZEK_DUrudaApp: the application object of a start with a window. It finds the
// program's folders, refuses a second instance (that one shows the running window
// instead, or is waited for when it is ending), installs the real or simulated mouse behind the seams, and runs the main
// window until ExitDriver.
#pragma once

#include <QApplication>
#include <memory>

#include "app/qt/AppOptions.h"
#include "app/qt/AppStart.h"
#include "platform/session/DesktopSession.h"

class CZEK_DUrudaDlg;
class SingleInstance;
class Host;

class CZEK_DUrudaApp : public QApplication {
    Q_OBJECT
public:
    CZEK_DUrudaApp(int& argc, char** argv, const AppOptions& options, const DesktopSession& session);
    ~CZEK_DUrudaApp() override;

    // The program's start; returns the process exit code.
    int InitInstance();

private:
    int Run();
    // The end of every start that got past the folders: no socket of this run is left.
    void CloseSockets();

    AppOptions m_Options;
    DesktopSession m_Session; // as main read it
    std::string m_SeedFailure; // said in the window once it is up
    bool m_bStarted = false;   // the window is up: a later start may show it
    SingleInstance* m_pInstance = nullptr;
    std::unique_ptr<CZEK_DUrudaDlg> m_pMainWnd;
    std::unique_ptr<Host> m_pHost;
    InstalledDevices m_Devices; // kept for the life of the process: the workers read it
};
