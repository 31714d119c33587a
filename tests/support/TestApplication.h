// SPDX-License-Identifier: GPL-2.0-or-later
// One Qt application object for the whole UI test program, made by whichever test needs
// it first (a QApplication, so widget tests can share it), on the offscreen platform.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <chrono>
#include <functional>
#include <thread>

inline void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "orbax_qt_tests";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
}

// Runs the event loop until done() holds or the time is up; returns done(). Sleeps a
// little between turns, so threads the condition waits for get the CPU.
inline bool SpinUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}
