// SPDX-License-Identifier: GPL-2.0-or-later
// Orderly ends on termination signals (see TerminationSignals.h). The handler only
// writes a byte to a pipe; the window thread does the work.
#include "app/qt/TerminationSignals.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int g_SignalPipe[2] = {-1, -1}; // this file's only state: the handler needs a plain int

void OnSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_SignalPipe[1], &byte, 1);
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {}

TerminationSignals::~TerminationSignals()
{
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        std::signal(sig, SIG_DFL);
}

bool TerminationSignals::Install()
{
    if (g_SignalPipe[0] < 0 && ::pipe2(g_SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    m_pNotifier = new QSocketNotifier(g_SignalPipe[0], QSocketNotifier::Read, this);
    connect(m_pNotifier, &QSocketNotifier::activated, this, &TerminationSignals::OnReadable);

    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    bool ok = true;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ok = ::sigaction(sig, &action, nullptr) == 0 && ok;
    return ok;
}

void TerminationSignals::OnReadable()
{
    char buffer[16];
    while (::read(g_SignalPipe[0], buffer, sizeof buffer) > 0) {
    }
    emit terminationRequested();
}
