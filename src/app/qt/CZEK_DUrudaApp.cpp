// SPDX-License-Identifier: GPL-2.0-or-later
// The application object (see CZEK_DUrudaApp.h).
#include "app/qt/CZEK_DUrudaApp.h"

#include <QSystemTrayIcon>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

#include "app/qt/AppStart.h"
#include "app/qt/FontConfigWarmUp.h"
#include "app/qt/SingleInstance.h"
#include "app/qt/TerminationSignals.h"
#include "config/AppPaths.h"
#include "config/AtomicFile.h"
#include "config/ProfileConfig.h"
#include "config/SaveReports.h"
#include "device/DeviceHandles.h"
#include "device/InstanceProtocol.h"
#include "device/UserPointerSpeed.h"
#include "platform/focus/FocusSourceChoice.h"
#include "platform/focus/X11WindowList.h"
#include "platform/session/ResumeWatcher.h"
#include "seams/Seams.h"
#include "ui/appprofiles/qt/SettingsFileWatcher.h"
#include "ui/mainwindow/TrayHostText.h"
#include "ui/mainwindow/qt/AppTexts.h"
#include "ui/mainwindow/qt/CZEK_DUrudaDlg.h"
#include "ui/mainwindow/qt/MainWindowPainter.h"
#include "ui/mainwindow/qt/QtHost.h"
#include "ui/skin/qt/SkinImage.h"

namespace {

constexpr std::chrono::milliseconds FIRST_FRAME_WAIT{500};

TrayDesktop RunningTrayDesktop(const DesktopSession& session)
{
    if (session.ListsDesktop("GNOME"))
        return TrayDesktop::Gnome;
    if (session.ListsDesktop("KDE"))
        return TrayDesktop::Kde;
    return TrayDesktop::Other;
}

} // namespace

CZEK_DUrudaApp::CZEK_DUrudaApp(int& argc, char** argv, const AppOptions& options, const DesktopSession& session)
    : QApplication(argc, argv), m_Options(options), m_Session(session)
{
    setApplicationName(QStringLiteral("orbax"));
    // The Wayland app id: the compositor finds the window's icon and name through the
    // installed org.orbax.orbax.desktop.
    setDesktopFileName(QStringLiteral("org.orbax.orbax"));
    setApplicationVersion(QLatin1String(PROGRAM_VERSION));
    // The window only hides when closed; the program ends through ExitDriver alone.
    setQuitOnLastWindowClosed(false);
}

CZEK_DUrudaApp::~CZEK_DUrudaApp() { ResetSeams(); }

int CZEK_DUrudaApp::InitInstance()
{
    if (!UseAppFolders(m_Options, applicationDirPath(), &m_SeedFailure))
        return 1;
    const int code = Run();
    CloseSockets();
    return code;
}

void CZEK_DUrudaApp::CloseSockets()
{
    if (m_pInstance)
        m_pInstance->Close();
    CloseDeviceSockets(m_Devices);
}

int CZEK_DUrudaApp::Run()
{
    // Decoded on other cores while the fonts, the layout and the mouse are set up (a
    // second start that hands over to the first ends without waiting for them).
    PrefetchSkinImages(StartUpImages(!m_Options.hidden));

    m_pInstance = new SingleInstance(g_strAppFolder, this);
    QString refusal;
    switch (m_pInstance->Claim(&refusal)) {
    case SingleInstance::ClaimResult::First: break;
    case SingleInstance::ClaimResult::OtherShown: return 0; // the running instance shows its window
    case SingleInstance::ClaimResult::Refused:
        std::fprintf(stderr, "orbax: not started: %s\n", refusal.toUtf8().constData());
        return 1;
    }
    // A run that was killed during a save may have left its temporary file behind.
    for (const auto& file : RewrittenProgramFiles())
        RemoveStaleTemporaries(file);

    if (!InstallDevices(m_Options, m_Session, m_Devices))
        return 1;
    // A run that was killed after changing the pointer speed left the user's own for us.
    if (SystemMouseSettings* mouse = TheSeams().mouseSettings)
        RestoreUserPointerSpeed(*mouse, ConfigPath());

    m_pMainWnd = std::make_unique<CZEK_DUrudaDlg>();
    m_pHost = std::make_unique<QtHost>(m_pMainWnd.get());
    TheSeams().host = m_pHost.get();
    auto* termination = new TerminationSignals(this);
    connect(termination, &TerminationSignals::terminationRequested, m_pMainWnd.get(), &CZEK_DUrudaDlg::ExitDriver);
    termination->Install();
    if (m_Devices.backend.notifier)
        connect(m_Devices.backend.notifier, &DeviceNotifier::deviceChanged, m_pMainWnd.get(),
                &CZEK_DUrudaDlg::OnDeviceChanged);

    // Only a finished window is shown to a later start; one that comes during the
    // start-up (say, while the plug-in prompt waits) just ends. One that comes while
    // this one ends waits for it and starts.
    m_pInstance->SetShowHandler([this] {
        if (m_pMainWnd->HasEnded())
            return false;
        if (m_bStarted)
            m_pMainWnd->ShowAndRestore();
        return true;
    });
    m_pMainWnd->SetWaitForMouse(m_Options.waitForMouse);
    auto* resume = new ResumeWatcher(this);
    connect(resume, &ResumeWatcher::resumed, m_pMainWnd.get(), &CZEK_DUrudaDlg::OnResume);
    resume->Start();

    FinishFontConfigWarmUp();
    if (m_pMainWnd->OnInitDialog()) {
        // The window comes first and the mouse's configuration right after its first
        // frame; a window that gets no frame (started minimised) does not hold it back.
        if (m_Options.hidden) {
            m_pMainWnd->FinishStartUp();
            // Without a notification area (stock GNOME) no icon shows the hidden window.
            if (!QSystemTrayIcon::isSystemTrayAvailable()) {
                std::fputs(NoNotificationAreaText(RunningTrayDesktop(m_Session)).c_str(), stderr);
                std::fflush(stderr);
            }
        } else {
            m_pMainWnd->show();
            QTimer::singleShot(FIRST_FRAME_WAIT, m_pMainWnd.get(), &CZEK_DUrudaDlg::FinishStartUp);
        }
        m_bStarted = true;
        if (!m_SeedFailure.empty())
            m_pHost->ShowMessageLater(FailedSeedText(VER_SEL != 0, m_SeedFailure), {});
        m_pInstance->SetApplyHandler([window = m_pMainWnd.get()](int profile) {
            if (window->HasEnded())
                return INSTANCE_REFUSED;
            window->ApplyProfile(profile);
            // A utility waiting for the mouse keeps the profile for its arrival.
            return g_bConnected ? INSTANCE_APPLIED : INSTANCE_STORED;
        });
        m_pInstance->SetAppProfileHandler([window = m_pMainWnd.get()](const InstanceRequest& request) {
            return window->OnAppProfileRequest(request);
        });
        // Gives the mouse the profile of the focused application's rule from the end of
        // the start-up on.
        m_pMainWnd->AppProfiles().Follow(
            [kind = m_Options.focusSource, &session = m_Session](FocusSource::Listener listener,
                                                                 const FocusSource::NewsListener& news) {
                return StartFocusSource(kind, session, std::move(listener), news);
            },
            [&session = m_Session] { return X11ClientWindows(session.x11Display); });
        // The rules stay in memory: read again when config.ini changes on disk.
        new SettingsFileWatcher(
            ConfigPath(), [window = m_pMainWnd.get()] { window->AppProfiles().OnSettingsFileChanged(); },
            m_pMainWnd.get());
    }
    const int code = exec();
    // Writes queued during ExitDriver (sockets of the simulated mouse's console) still
    // go out; the worker threads then end with the process.
    processEvents(QEventLoop::AllEvents, 100);
    return code;
}
