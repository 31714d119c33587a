// SPDX-License-Identifier: GPL-2.0-or-later
// The window's Host: calls from worker threads land on the window thread, addresses
// open through the desktop's URL handling.
#include <QCoreApplication>
#include <QDesktopServices>
#include <QThread>
#include <QUrl>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

#include "config/AppPaths.h"
#include "TempFolder.h"
#include "TestApplication.h"
#include "ui/mainwindow/qt/CZEK_DUrudaDlg.h"
#include "ui/mainwindow/qt/QtHost.h"

namespace {

// Drives a QtHost attached to a real dialog window. The first test calls it from a worker thread
// while the test's own thread, which is the window thread, keeps handling events. The second makes
// a UrlCatcher the desktop's handler for file and https, so opened addresses collect in a list in
// call order and no browser starts.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void Open(const QUrl& url) { urls.push_back(url); }
};

} // namespace

TEST(QtHost, MessageFromAWorkerThreadIsShownOnTheWindowThread)
{
    EnsureApplication();
    qputenv("ORBAX_UNATTENDED", "1");
    CZEK_DUrudaDlg dialog;
    QtHost host(&dialog);
    std::atomic<bool> returned{false};
    // Capturing has to begin before the worker starts, or its message could be missed.
    testing::internal::CaptureStderr();
    std::thread worker([&] {
        host.ShowMessage("Overflow!!!", "");
        host.RequestRepaint();
        returned = true;
    });
    // A call that waits for the window thread can finish only while that thread handles events, so
    // the loop runs until the worker is through; joining straight away could block both.
    SpinUntil([&] { return returned.load(); });
    worker.join();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(returned);
    EXPECT_NE(err.find("Overflow!!!"), std::string::npos) << err;
    qunsetenv("ORBAX_UNATTENDED");
}

TEST(QtHost, OpenUrl_AbsolutePathsAreLocalPagesAddressesOpenAsGiven)
{
    EnsureApplication();
    TempFolder folder;
    SetAppFolder(folder.Path());
    UrlCatcher catcher;
    // Qt finds the slot by this name at run time, which is why the catcher needs Q_OBJECT.
    QDesktopServices::setUrlHandler("file", &catcher, "Open");
    QDesktopServices::setUrlHandler("https", &catcher, "Open");
    CZEK_DUrudaDlg dialog;
    QtHost host(&dialog);

    host.OpenUrl((folder.Path() / "guide.html").string());
    host.OpenUrl("https://example.com/orbax");
    // Parsed as an address, this name would end at "a guide", with 1.html split off as the
    // fragment.
    host.OpenUrl((folder.Path() / "a guide#1.html").string());
    // Handlers are registered for the whole process, so they are removed while the catcher still
    // exists.
    QDesktopServices::unsetUrlHandler("file");
    QDesktopServices::unsetUrlHandler("https");

    ASSERT_EQ(catcher.urls.size(), 3);
    EXPECT_EQ(catcher.urls[0], QUrl::fromLocalFile(QString::fromStdString((folder.Path() / "guide.html").string())));
    EXPECT_EQ(catcher.urls[1], QUrl("https://example.com/orbax"));
    EXPECT_EQ(catcher.urls[2].toLocalFile().toStdString(), (folder.Path() / "a guide#1.html").string())
        << "a path is never read as an address";
}

#include "QtHostTest.moc"
