// The main window: start-up sequence and shutdown (see CZEK_DUrudaDlg.h).
#include "app/qt/CZEK_DUrudaDlg.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>

#include "app/qt/AppTexts.h"
#include "config/AppPaths.h"
#include "config/ConfigStore.h"
#include "config/ProfileConfig.h"
#include "device/DeviceHandles.h"
#include "device/Seams.h"
#include "ui/qt/InterfaceFonts.h"

CZEK_DUrudaDlg::CZEK_DUrudaDlg(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      m_hIcon(QStringLiteral(":/res/icon159.png"))
{
    // The skin paints every pixel; there is nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
}

CZEK_DUrudaDlg::~CZEK_DUrudaDlg() { DeleteTrayIcon(); }

bool CZEK_DUrudaDlg::OnInitDialog()
{
    setWindowIcon(m_hIcon);

    const auto settings = ConfigPath();
    CurConfig = ReadCurConfig(settings);
    VER_SEL = ReadLanguage(settings);
    LoadProfile(settings, CurConfig, false);

    setWindowTitle(WindowTitle(VER_SEL != 0));

    CreateInterfaceFonts();
    LoadTrayMenu();

    AddTrayIcon();
    return !m_bEnded;
}

void CZEK_DUrudaDlg::ExitDriver()
{
    if (m_bEnded)
        return;
    m_bEnded = true;
    DeleteTrayIcon();
    if (SystemMouseSettings* mouse = TheSeams().mouseSettings) {
        int speed = 0;
        if (mouse->GetPointerSpeed(speed))
            mouse->SetPointerSpeed(10);
    }
    hide();
    // Queued, so that an exit during start-up ends the event loop as soon as it runs.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void CZEK_DUrudaDlg::ShowMessageBox(const QString& text, const QString& caption)
{
    const QString title =
        caption.isEmpty() ? QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() : caption;
    if (qEnvironmentVariableIntValue("ORBAX_UNATTENDED") != 0) {
        std::fprintf(stderr, "orbax: message [%s]: %s\n", title.toUtf8().constData(),
                     text.toUtf8().constData());
        std::fflush(stderr);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, this);
    box.exec();
}

void CZEK_DUrudaDlg::OnDeviceChanged(bool arrival, const QString& path)
{
    Q_UNUSED(arrival);
    Q_UNUSED(path);
}

void CZEK_DUrudaDlg::paintEvent(QPaintEvent*) {}

void CZEK_DUrudaDlg::closeEvent(QCloseEvent* event)
{
    // Closing never ends the utility: it lives on in the notification area.
    event->ignore();
    if (!m_bEnded)
        OnClose();
}
