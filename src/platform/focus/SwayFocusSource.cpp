// SPDX-License-Identifier: GPL-2.0-or-later
// The focused window of a sway session (see SwayFocusSource.h).
#include "platform/focus/SwayFocusSource.h"

SwayFocusSource::SwayFocusSource(std::string socketPath, QObject* parent)
    : QObject(parent), m_path(std::move(socketPath))
{
}

bool SwayFocusSource::Start(Listener listener, std::string& reason)
{
    if (m_path.empty()) {
        reason = "no sway session ($SWAYSOCK is not set)";
        return false;
    }
    auto opened = CompositorSocket::Connect(m_path);
    m_pSocket = std::move(opened.socket);
    reason = opened.result.reason;
    // Subscribed first, so no change between the tree and the events goes unseen.
    if (m_pSocket
        && !m_pSocket->Send(SwayIpc::Encode(SwayIpc::SUBSCRIBE, R"(["window","workspace"])")
                            + SwayIpc::Encode(SwayIpc::GET_TREE, "")))
        reason = m_path + ": sway took no request";
    if (!reason.empty()) {
        m_pSocket.reset();
        return false;
    }
    m_Listener = std::move(listener);
    m_pSocket->Watch([this](std::string_view bytes) { Read(bytes); },
                     [this] { Stop("sway closed its IPC socket"); });
    return true;
}

void SwayFocusSource::Read(std::string_view bytes)
{
    const bool whole = m_Reader.Feed(bytes);
    while (const auto message = m_Reader.Next()) {
        if (message->type == SwayIpc::SUBSCRIBE && !SwayIpc::Succeeded(*message)) {
            Stop("sway refused to report window events");
            return;
        }
        if (const auto window = m_Tracker.OnMessage(*message))
            m_Listener(*window);
    }
    if (!whole)
        Stop("sway sent " + m_Reader.Error());
}

void SwayFocusSource::Stop(const std::string& why)
{
    m_pSocket->Close(); // kept until the source goes: this may run inside its read
    Tell({FocusSourceNews::Kind::Trouble, "sway: " + why});
}
