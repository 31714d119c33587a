// The application object (see CZEK_DUrudaApp.h).
#include "app/qt/CZEK_DUrudaApp.h"

#include <QDir>
#include <cstdio>

#include "app/qt/AppTexts.h"
#include "app/qt/CZEK_DUrudaDlg.h"
#include "app/qt/QtHost.h"
#include "app/qt/SingleInstance.h"
#include "app/qt/TerminationSignals.h"
#include "config/AppPaths.h"
#include "config/AtomicFile.h"
#include "seams/Seams.h"
#include "device/sim/SimulatedMouse.h"
#include "platform/SystemMouseSettingsChoice.h"

CZEK_DUrudaApp::CZEK_DUrudaApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("orbax"));
    setApplicationVersion(QLatin1String(PROGRAM_VERSION));
    // The window only hides when closed; the program ends through ExitDriver alone.
    setQuitOnLastWindowClosed(false);
}

CZEK_DUrudaApp::~CZEK_DUrudaApp() { ResetSeams(); }

int CZEK_DUrudaApp::InitInstance()
{
    QString error;
    const auto options = ParseAppOptions(arguments().mid(1), &error);
    if (!options) {
        std::fprintf(stderr, "orbax: %s\n%s", error.toUtf8().constData(), AppUsage().toUtf8().constData());
        return 2;
    }
    m_Options = *options;
    const QString folder = m_Options.appFolder.isEmpty() ? applicationDirPath() : m_Options.appFolder;
    SetAppFolder(QDir(folder).absolutePath().toStdString());

    m_pInstance = new SingleInstance(this);
    if (!m_pInstance->Claim())
        return 0; // the running instance shows its window
    // A run that was killed during a save may have left its temporary file behind.
    for (const auto& file : RewrittenProgramFiles())
        RemoveStaleTemporaries(file);

    if (!InstallDevices())
        return 1;

    m_pMainWnd = std::make_unique<CZEK_DUrudaDlg>();
    m_pHost = std::make_unique<QtHost>(m_pMainWnd.get());
    TheSeams().host = m_pHost.get();
    auto* termination = new TerminationSignals(this);
    connect(termination, &TerminationSignals::terminationRequested, m_pMainWnd.get(), &CZEK_DUrudaDlg::ExitDriver);
    termination->Install();
    if (m_Devices.notifier)
        connect(m_Devices.notifier, &DeviceNotifier::deviceChanged, m_pMainWnd.get(),
                &CZEK_DUrudaDlg::OnDeviceChanged);

    if (m_pMainWnd->OnInitDialog()) {
        m_pMainWnd->show();
        // Only a finished window is shown to a later start; one that comes during the
        // start-up (say, while the plug-in prompt waits) just ends.
        connect(m_pInstance, &SingleInstance::showRequested, m_pMainWnd.get(), &CZEK_DUrudaDlg::ShowAndRestore);
    }
    const int code = exec();
    // Writes queued during ExitDriver (sockets of the simulated mouse's console) still
    // go out; the worker threads then end with the process.
    processEvents(QEventLoop::AllEvents, 100);
    return code;
}

bool CZEK_DUrudaApp::InstallDevices()
{
    std::optional<std::string> simulate;
    if (m_Options.simulateMouse)
        simulate = m_Options.simulateSocket.toStdString();
    m_Devices = CreateDeviceBackend(simulate);
    if (!m_Devices.error.isEmpty()) {
        // Without its socket a simulated mouse could be neither pressed nor unplugged.
        std::fprintf(stderr, "orbax: simulated mouse: %s\n", m_Devices.error.toUtf8().constData());
        return false;
    }
    if (m_Options.simulateAbsent) {
        if (auto* mouse = dynamic_cast<SimulatedMouse*>(m_Devices.transport.get()))
            mouse->Unplug();
    }
    if (!m_Devices.mouseSettings)
        m_pDesktopMouseSettings = CreateSystemMouseSettings();
    TheSeams().transport = m_Devices.transport.get();
    TheSeams().mouseSettings =
        m_Devices.mouseSettings ? m_Devices.mouseSettings.get() : m_pDesktopMouseSettings.get();
    return true;
}
