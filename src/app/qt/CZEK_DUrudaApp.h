// CZEK_DUrudaApp: the application object of a start with a window. It finds the
// program's folders, refuses a second instance (that one shows the running window
// instead), installs the real or simulated mouse behind the seams, and runs the main
// window until ExitDriver.
#pragma once

#include <QApplication>
#include <memory>

#include "app/qt/AppOptions.h"
#include "app/qt/AppStart.h"

class CZEK_DUrudaDlg;
class SingleInstance;
class Host;

class CZEK_DUrudaApp : public QApplication {
    Q_OBJECT
public:
    CZEK_DUrudaApp(int& argc, char** argv, const AppOptions& options);
    ~CZEK_DUrudaApp() override;

    // The program's start; returns the process exit code.
    int InitInstance();

private:
    AppOptions m_Options;
    SingleInstance* m_pInstance = nullptr;
    std::unique_ptr<CZEK_DUrudaDlg> m_pMainWnd;
    std::unique_ptr<Host> m_pHost;
    InstalledDevices m_Devices; // kept for the life of the process: the workers read it
};
