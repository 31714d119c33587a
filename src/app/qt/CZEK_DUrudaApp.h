// CZEK_DUrudaApp: the application object. It finds the program's folder, refuses a
// second instance (that one shows the running window instead), installs the real or
// simulated mouse behind the seams, and runs the main window until ExitDriver.
#pragma once

#include <QApplication>
#include <memory>

#include "app/qt/AppOptions.h"
#include "device/hid/DeviceBackend.h"

class CZEK_DUrudaDlg;
class SingleInstance;
class Host;

class CZEK_DUrudaApp : public QApplication {
    Q_OBJECT
public:
    CZEK_DUrudaApp(int& argc, char** argv);
    ~CZEK_DUrudaApp() override;

    // The program's start; returns the process exit code.
    int InitInstance();

private:
    // The real mouse (hidapi, udev, the desktop's pointer settings) or the simulated one.
    // False, after saying why on stderr, when the simulated mouse's socket cannot be made.
    bool InstallDevices();

    AppOptions m_Options;
    SingleInstance* m_pInstance = nullptr;
    std::unique_ptr<CZEK_DUrudaDlg> m_pMainWnd;
    std::unique_ptr<Host> m_pHost;
    DeviceBackend m_Devices; // kept for the life of the process: the workers read it
    std::unique_ptr<SystemMouseSettings> m_pDesktopMouseSettings;
};
