// SPDX-License-Identifier: GPL-2.0-or-later
// The window side of Host (see QtHost.h).
#include "ui/mainwindow/qt/QtHost.h"

#include <QDesktopServices>
#include <QDir>
#include <QThread>
#include <QUrl>

#include "config/AppPaths.h"
#include "config/DeviceSettings.h"
#include "platform/ProgramLauncher.h"
#include "ui/mainwindow/qt/CZEK_DUrudaDlg.h"

namespace {

// Carries calls from the core and worker threads to the main window, on the thread that owns the
// window. Methods that need the window read m_pDialog first and do nothing once it is gone; the
// rest of their work travels as a lambda posted to the window's event loop. ShowMessage and
// ExitDriver first ask OnWindowThread and call the dialog directly when already there. OpenUrl
// needs no window and runs on the caller's thread.
bool OnWindowThread(const QObject* object) { return QThread::currentThread() == object->thread(); }

} // namespace

QtHost::QtHost(CZEK_DUrudaDlg* dialog) : m_pDialog(dialog) {}

void QtHost::RequestRepaint()
{
    // The dialog is also the context object of the call, so Qt drops a lambda still queued when
    // the dialog is destroyed.
    if (CZEK_DUrudaDlg* dialog = m_pDialog.data())
        QMetaObject::invokeMethod(dialog, [dialog] { dialog->update(); }, Qt::QueuedConnection);
}

void QtHost::ShowMessage(const std::string& text, const std::string& caption)
{
    CZEK_DUrudaDlg* dialog = m_pDialog.data();
    if (!dialog)
        return;
    const QString qText = QString::fromStdString(text);
    const QString qCaption = QString::fromStdString(caption);
    // A blocking queued call to the caller's own thread would deadlock, hence the direct call
    // here.
    if (OnWindowThread(dialog)) {
        dialog->ShowMessageBox(qText, qCaption);
        return;
    }
    // The caller sleeps until ShowMessageBox returns, so it must not hold a lock the window thread
    // may need meanwhile.
    QMetaObject::invokeMethod(
        dialog, [dialog, qText, qCaption] { dialog->ShowMessageBox(qText, qCaption); },
        Qt::BlockingQueuedConnection);
}

void QtHost::ShowMessageLater(const std::string& text, const std::string& caption)
{
    if (CZEK_DUrudaDlg* dialog = m_pDialog.data()) {
        // The lambda runs after this method has returned, so it captures its own copies, not the
        // caller's references.
        const QString qText = QString::fromStdString(text);
        const QString qCaption = QString::fromStdString(caption);
        QMetaObject::invokeMethod(
            dialog, [dialog, qText, qCaption] { dialog->ShowMessageBox(qText, qCaption); }, Qt::QueuedConnection);
    }
}

void QtHost::ExitDriver()
{
    CZEK_DUrudaDlg* dialog = m_pDialog.data();
    if (!dialog)
        return;
    // On the window thread the exit runs before this returns; from another thread it is only
    // posted.
    if (OnWindowThread(dialog))
        dialog->ExitDriver();
    else
        QMetaObject::invokeMethod(dialog, [dialog] { dialog->ExitDriver(); }, Qt::QueuedConnection);
}

void QtHost::LaunchProgram(HostProgram program)
{
    // The player asks for this; the settings file is read on the window thread.
    auto launch = [program] {
        const auto key = program == HostProgram::Calculator ? kCalculatorCommandKey : kTerminalCommandKey;
        LaunchHostProgram(program, QString::fromStdString(ReadSetting(ConfigPath(), key)));
    };
    if (CZEK_DUrudaDlg* dialog = m_pDialog.data())
        QMetaObject::invokeMethod(dialog, launch, Qt::QueuedConnection);
}

void QtHost::OpenUrl(const std::string& url)
{
    // The address comes complete: a scheme, or an absolute path of a local page.
    const QString address = QString::fromStdString(url);
    // A leading slash marks a file path: fromLocalFile adds the file scheme and keeps a '#' as
    // part of the name.
    QDesktopServices::openUrl(url.starts_with('/') ? QUrl::fromLocalFile(address) : QUrl(address));
}

void QtHost::NotifyMouseSwitch(const MouseSwitch& change)
{
    // The player tells it; the DPI of the level is the window thread's to read.
    if (CZEK_DUrudaDlg* dialog = m_pDialog.data())
        QMetaObject::invokeMethod(dialog, [dialog, change] { dialog->OnMouseSwitched(change); }, Qt::QueuedConnection);
}
