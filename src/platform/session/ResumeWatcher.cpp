// SPDX-License-Identifier: GPL-2.0-or-later
// logind's PrepareForSleep on the system bus (see ResumeWatcher.h).
#include "platform/session/ResumeWatcher.h"

#include <QDBusConnection>

#include "platform/session/SessionBus.h"
#include "platform/session/SystemBus.h"

ResumeWatcher::ResumeWatcher(QObject* parent) : QObject(parent) {}

ResumeWatcher::~ResumeWatcher()
{
    if (m_connecting.joinable())
        m_connecting.join();
}

void ResumeWatcher::Start()
{
    if (m_connecting.joinable())
        return;
    m_connecting = std::thread([this] {
        if (!BusAddressAnswers(SystemBusAddress(), SYSTEM_BUS_DEADLINE))
            return;
        // The slot runs on the watcher's thread: Qt queues the call to its receiver.
        QDBusConnection::systemBus().connect(QStringLiteral("org.freedesktop.login1"),
                                             QStringLiteral("/org/freedesktop/login1"),
                                             QStringLiteral("org.freedesktop.login1.Manager"),
                                             QStringLiteral("PrepareForSleep"), this,
                                             SLOT(OnPrepareForSleep(bool)));
    });
}

void ResumeWatcher::OnPrepareForSleep(bool goingToSleep)
{
    if (!goingToSleep)
        emit resumed();
}
