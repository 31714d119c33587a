// SPDX-License-Identifier: GPL-2.0-or-later
// The focused window of a sway session (see SwayFocusSource.h).
#include "platform/SwayFocusSource.h"

#include <cstdio>
#include <cstdlib>

#include "device/ipc/LocalSocket.h"
#include "ui/appprofiles/AppProfileTexts.h"

// Follows the focus over one IPC connection that carries both the replies and the later events.
// Start connects and sends the subscription and the tree request in one write; ReadMessages then
// takes whole messages from the reader and hands them to the tracker, which decides whether there
// is a window to report. A failure after the start ends in Stop, which drops the connection.
SwayFocusSource::SwayFocusSource(QString socketPath, QObject* parent)
    : QObject(parent), m_path(std::move(socketPath))
{
    if (m_path.isEmpty())
        m_path = qEnvironmentVariable("SWAYSOCK");
}

bool SwayFocusSource::Start(Listener listener, std::string& reason)
{
    if (m_path.isEmpty()) {
        reason = "no sway session ($SWAYSOCK is not set)";
        return false;
    }
    QString error;
    m_pConnection = LocalConnection::ConnectTo(m_path, this, &error);
    if (!m_pConnection) {
        reason = error.toStdString();
        return false;
    }
    m_Listener = std::move(listener);
    connect(m_pConnection, &LocalConnection::readyRead, this, [this] { ReadMessages(); });
    connect(m_pConnection, &LocalConnection::disconnected, this,
            [this] { Stop("sway closed its IPC socket"); });
    // Subscribed first, so no change between the tree and the events goes unseen.
    m_pConnection->Write(QByteArray::fromStdString(SwayIpc::Encode(SwayIpc::SUBSCRIBE, R"(["window","workspace"])")
                                                   + SwayIpc::Encode(SwayIpc::GET_TREE, "")));
    return true;
}

void SwayFocusSource::ReadMessages()
{
    const QByteArray bytes = m_pConnection->ReadAll();
    if (!m_Reader.Feed(std::string_view(bytes.constData(), std::size_t(bytes.size())))) {
        Stop("sway sent " + m_Reader.Error());
        return;
    }
    while (const auto message = m_Reader.Next()) {
        // Without the subscription no later change would be reported, so a refusal ends the source
        // instead of leaving it on the first window.
        if (message->type == SwayIpc::SUBSCRIBE && !SwayIpc::Succeeded(*message)) {
            Stop("sway refused to report window events");
            return;
        }
        if (const auto window = m_Tracker.OnMessage(*message))
            m_Listener(*window);
    }
}

void SwayFocusSource::Stop(const std::string& why)
{
    if (!m_pConnection)
        return;
    std::fprintf(stderr, "orbax: %s\n", FocusSourceFailedText("sway: " + why).c_str());
    // Unhooked before the delayed deletion, so the dying connection cannot call back; deletion
    // waits because Stop can run inside the connection's own signal.
    m_pConnection->disconnect(this);
    m_pConnection->deleteLater();
    m_pConnection = nullptr;
}
