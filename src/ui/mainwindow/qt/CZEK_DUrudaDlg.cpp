// SPDX-License-Identifier: GPL-2.0-or-later
// The main window: start-up sequence, shutdown and painting (see CZEK_DUrudaDlg.h).
#include "ui/mainwindow/qt/CZEK_DUrudaDlg.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <cstdio>
#include <time.h>

#include "config/AppPaths.h"
#include "config/ConfigRules.h"
#include "config/ConfigStore.h"
#include "config/DesktopLanguage.h"
#include "config/DeviceSettings.h"
#include "config/ProfileConfig.h"
#include "device/DeviceHandles.h"
#include "device/Discovery.h"
#include "device/FeatureReports.h"
#include "device/UserPointerSpeed.h"
#include "device/WorkerThreads.h"
#include "macros/MacroFile.h"
#include "seams/Seams.h"
#include "ui/look/qt/InterfaceFonts.h"
#include "ui/mainwindow/qt/AppIcon.h"
#include "ui/mainwindow/qt/AppTexts.h"
#include "ui/mainwindow/qt/MainWindowPainter.h"
#include "ui/menus/qt/MenuDlg.h"
#include "ui/menus/qt/ZekMenu.h"
#include "ui/skin/qt/SkinRegion.h"
#include "ui/skin/SkinLayout.h"
#include "ui/UserMessages.h"

namespace {

// Dialog template 102, in pixels: the window's size when the skin has no mask.
constexpr QSize TEMPLATE_SIZE(800, 600);

} // namespace

CZEK_DUrudaDlg::CZEK_DUrudaDlg(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      m_hIcon(LoadAppIcon()),
      m_pPreFilter(new CMessagePreFilter(*this, m_MacroPage))
{
    // The skin paints every pixel; there is nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    // The keyboard reaches the painted areas through the window itself.
    setFocusPolicy(Qt::StrongFocus);
    connect(m_pPreFilter, &CMessagePreFilter::rightButtonReleased, this,
            [this](const QPoint& where) { m_MacroPage.OnEventListRightClick(where); });
    AdoptSkinnedWindow(*this);
}

CZEK_DUrudaDlg::~CZEK_DUrudaDlg()
{
    delete m_pPreFilter; // before the macro page it feeds
    m_MacroPage.ReleaseKeyboard();
    DeleteTrayIcon();
}

bool CZEK_DUrudaDlg::OnInitDialog()
{
    // The reader and the player run from the start; until the mouse is open they idle.
    StartWorkerThreads();
    setWindowIcon(m_hIcon);

    const auto settings = ConfigPath();
    CurConfig = NormaliseProfileNumber(ReadCurConfig(settings));
    VER_SEL = StartLanguage(settings, SessionWantsEnglish());
    m_QtTexts.Follow(VER_SEL != 0); // before the first message box
    LoadProfile(settings, CurConfig, false);

    setWindowTitle(WindowTitle(VER_SEL != 0));

    // A missing layout file has already ended the program through ExitDriver.
    if (!LoadSkinLayout(*this))
        return false;

    CreateInterfaceFonts();
    ShapeWindow();

    for (int missing = LoadMacrosAtStart(); missing > 0; --missing)
        TellUser(FileMissingText(VER_SEL != 0));
    CMacroPage::SelectLastEventLine();

    LoadOwnerDrawnMenus(VER_SEL != 0, this, MenuCommands());

    g_bConnected = OpenMouseDevice(ReadDeviceVendorId(settings), ReadDeviceProductId(settings));
    if (!g_bConnected && !StartWithoutMouse())
        return false;
    // While the skin images are still decoding on other threads.
    LayOutMainWindowTexts(m_Canvas, *this);

    return !m_bEnded;
}

void CZEK_DUrudaDlg::FinishStartUp()
{
    if (m_bStartUpFinished || m_bEnded)
        return;
    m_bStartUpFinished = true;
    // Without the mouse (waiting for it) its arrival applies.
    if (g_bConnected)
        ApplyToOpenedMouse();
    AddTrayIcon();
    update(); // the picture follows anything the configuration brought into range
    m_AppProfiles.OnStartUpFinished();
}

void CZEK_DUrudaDlg::ShapeWindow()
{
    const MainWindowShape shape = BuildMainWindowShape(TEMPLATE_SIZE);
    KeepSkinGeometry(shape);
    setFixedSize(shape.size);
    m_Shape.Attach(*this, shape);
    // Like a dialog: centred on the screen it opens on.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void CZEK_DUrudaDlg::ExitDriver()
{
    if (m_bEnded)
        return;
    m_bEnded = true;
    m_MacroPage.ReleaseKeyboard(); // a recording never leaves the desktop without keys
    m_AppProfiles.Stop();          // KWin unloads our script: nothing of ours stays in the desktop
    DeleteTrayIcon();
    if (g_hFeatureDevice != INVALID_HANDLE_VALUE)
        SendDriverExit();
    if (SystemMouseSettings* mouse = TheSeams().mouseSettings)
        RestoreUserPointerSpeed(*mouse, ConfigPath());
    hide();
    // Queued, so that an exit during start-up ends the event loop as soon as it runs.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void CZEK_DUrudaDlg::ShowMessageBox(const QString& text, const QString& caption)
{
    const QString title =
        caption.isEmpty() ? QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() : caption;
    if (qEnvironmentVariableIntValue("ORBAX_UNATTENDED") != 0) {
        std::fprintf(stderr, "orbax: message [%s]: %s\n", title.toUtf8().constData(), text.toUtf8().constData());
        std::fflush(stderr);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, this);
    box.exec();
}

void CZEK_DUrudaDlg::paintEvent(QPaintEvent*)
{
    HonourCloseMenuRequest();
    QPainter painter(this);
    if (isMinimized()) {
        PaintMinimisedIcon(painter, rect(), m_hIcon);
        return;
    }
    // At the ratio of the screen the window is on now: a move to another screen repaints.
    m_Shape.Follow();
    m_Canvas.SetDevicePixelRatio(devicePixelRatioF());
    const QImage& picture = ComposeMainWindow(m_Canvas, *this, m_AppProfiles.RuleProfileMark());
    if (m_Shape.Translucent())
        painter.setCompositionMode(QPainter::CompositionMode_Source); // its transparent pixels too
    painter.drawImage(0, 0, m_Shape.Frame(picture));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    PaintFocusMark(painter);
    FollowAreaChanges();
    if (!m_bFirstFrameShown) {
        m_bFirstFrameShown = true;
        // Queued: the frame reaches the screen before the mouse is configured.
        QMetaObject::invokeMethod(this, &CZEK_DUrudaDlg::FinishStartUp, Qt::QueuedConnection);
        // For start-up measurements (bench/startup.cpp): when the first picture is out.
        if (qEnvironmentVariableIsSet("ORBAX_TRACE_STARTUP")) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::fprintf(stderr, "orbax: first frame at %lld us\n",
                         static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000);
            std::fflush(stderr);
        }
    }
}

void CZEK_DUrudaDlg::closeEvent(QCloseEvent* event)
{
    // Closing never ends the utility: it lives on in the notification area.
    event->ignore();
    if (!m_bEnded)
        OnClose();
}
