// The application object (see CZEK_DUrudaApp.h).
#include "app/qt/CZEK_DUrudaApp.h"

#include <QSystemTrayIcon>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "app/qt/AppStart.h"
#include "app/qt/FontConfigWarmUp.h"
#include "app/qt/SingleInstance.h"
#include "app/qt/TerminationSignals.h"
#include "config/AppPaths.h"
#include "config/AtomicFile.h"
#include "seams/Seams.h"
#include "ui/mainwindow/qt/AppTexts.h"
#include "ui/mainwindow/qt/CZEK_DUrudaDlg.h"
#include "ui/mainwindow/qt/MainWindowPainter.h"
#include "ui/mainwindow/qt/QtHost.h"
#include "ui/skin/qt/SkinImage.h"

namespace {

constexpr std::chrono::milliseconds FIRST_FRAME_WAIT{500};

} // namespace

CZEK_DUrudaApp::CZEK_DUrudaApp(int& argc, char** argv, const AppOptions& options)
    : QApplication(argc, argv), m_Options(options)
{
    setApplicationName(QStringLiteral("orbax"));
    setApplicationVersion(QLatin1String(PROGRAM_VERSION));
    // The window only hides when closed; the program ends through ExitDriver alone.
    setQuitOnLastWindowClosed(false);
}

CZEK_DUrudaApp::~CZEK_DUrudaApp() { ResetSeams(); }

int CZEK_DUrudaApp::InitInstance()
{
    if (!UseAppFolders(m_Options, applicationDirPath()))
        return 1;
    // Decoded on other cores while the fonts, the layout and the mouse are set up (a
    // second start that hands over to the first ends without waiting for them).
    PrefetchSkinImages(StartUpImages(!m_Options.hidden));

    m_pInstance = new SingleInstance(this);
    if (!m_pInstance->Claim())
        return 0; // the running instance shows its window
    // A run that was killed during a save may have left its temporary file behind.
    for (const auto& file : RewrittenProgramFiles())
        RemoveStaleTemporaries(file);

    if (!InstallDevices(m_Options, m_Devices))
        return 1;

    m_pMainWnd = std::make_unique<CZEK_DUrudaDlg>();
    m_pHost = std::make_unique<QtHost>(m_pMainWnd.get());
    TheSeams().host = m_pHost.get();
    auto* termination = new TerminationSignals(this);
    connect(termination, &TerminationSignals::terminationRequested, m_pMainWnd.get(), &CZEK_DUrudaDlg::ExitDriver);
    termination->Install();
    if (m_Devices.backend.notifier)
        connect(m_Devices.backend.notifier, &DeviceNotifier::deviceChanged, m_pMainWnd.get(),
                &CZEK_DUrudaDlg::OnDeviceChanged);

    FinishFontConfigWarmUp();
    if (m_pMainWnd->OnInitDialog()) {
        // The window comes first and the mouse's configuration right after its first
        // frame; a window that gets no frame (started minimised) does not hold it back.
        if (m_Options.hidden) {
            m_pMainWnd->FinishStartUp();
            // Without a notification area (stock GNOME) no icon shows the hidden window.
            if (!QSystemTrayIcon::isSystemTrayAvailable()) {
                std::fputs("orbax: no notification area for the icon; run orbax again to show the window "
                           "(GNOME shows the icon with the AppIndicator extension)\n",
                           stderr);
                std::fflush(stderr);
            }
        } else {
            m_pMainWnd->show();
            QTimer::singleShot(FIRST_FRAME_WAIT, m_pMainWnd.get(), &CZEK_DUrudaDlg::FinishStartUp);
        }
        // Only a finished window is shown to a later start; one that comes during the
        // start-up (say, while the plug-in prompt waits) just ends.
        connect(m_pInstance, &SingleInstance::showRequested, m_pMainWnd.get(), &CZEK_DUrudaDlg::ShowAndRestore);
        m_pInstance->SetApplyHandler([window = m_pMainWnd.get()](int profile) { window->ApplyProfile(profile); });
    }
    const int code = exec();
    // Writes queued during ExitDriver (sockets of the simulated mouse's console) still
    // go out; the worker threads then end with the process.
    processEvents(QEventLoop::AllEvents, 100);
    return code;
}
