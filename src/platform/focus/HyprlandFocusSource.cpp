// SPDX-License-Identifier: GPL-2.0-or-later
// The focused window of a Hyprland session (see HyprlandFocusSource.h).
#include "platform/focus/HyprlandFocusSource.h"

#include <vector>

namespace {

// Follows the focus on two sockets of one Hyprland instance. Start finds the instance's folder,
// watches its event socket for as long as the source lives, then asks once on the request socket
// which window has the focus now. Both paths end in m_Listener. The first focus event sets
// m_bEventSeen, and a request reply that completes after it is dropped, so an old answer cannot
// replace a newer one.
constexpr const char* EVENT_SOCKET = "/.socket2.sock";
constexpr const char* REQUEST_SOCKET = "/.socket.sock";

// The answer to one request is a window's description; more is not Hyprland's.
constexpr std::size_t MAX_REPLY = 64 * 1024;

} // namespace

HyprlandFocusSource::HyprlandFocusSource(const DesktopSession& session, QObject* parent)
    : QObject(parent), m_signature(session.hyprlandSignature), m_runtimeDir(session.runtimeDir)
{
}

bool HyprlandFocusSource::Start(Listener listener, std::string& reason)
{
    if (m_signature.empty()) {
        reason = "no Hyprland session ($HYPRLAND_INSTANCE_SIGNATURE is not set)";
        return false;
    }
    // The signature names a folder: nothing that climbs out of it.
    if (m_signature.find('/') != std::string::npos || m_signature.starts_with('.')) {
        reason = std::string("$HYPRLAND_INSTANCE_SIGNATURE is refused: ")
                 + (m_signature.starts_with('.') ? "it starts with '.'" : "it holds '/'")
                 + ", so it would name a folder outside Hyprland's own";
        return false;
    }
    std::vector<std::string> folders;
    // With runtime folder /run/user/1000 and signature abc, /run/user/1000/hypr/abc is tried first
    // and /tmp/hypr/abc second.
    if (!m_runtimeDir.empty())
        folders.push_back(m_runtimeDir + "/hypr/" + m_signature);
    folders.push_back("/tmp/hypr/" + m_signature);
    for (const std::string& folder : folders) {
        auto opened = CompositorSocket::Connect(folder + EVENT_SOCKET);
        // The assignment is the test: a null socket moves on to the next folder, and m_folder is
        // set only for the one that opened.
        if ((m_pEvents = std::move(opened.socket))) {
            m_folder = folder;
            break;
        }
        if (reason.empty())
            reason = opened.result.reason; // the current place's reason, not the old one's
    }
    if (!m_pEvents)
        return false;
    // The first folder may have left its reason although the second one opened.
    reason.clear();
    m_Listener = std::move(listener);
    m_pEvents->Watch([this](std::string_view bytes) { ReadEvents(bytes); }, [this] {
        // An answer still pending must not report a window after the trouble is told.
        m_pRequest.reset();
        Tell({FocusSourceNews::Kind::Trouble, "hyprland: Hyprland closed its event socket"});
    });
    AskActiveWindow();
    return true;
}

void HyprlandFocusSource::AskActiveWindow()
{
    m_pRequest = CompositorSocket::Connect(m_folder + REQUEST_SOCKET).socket;
    if (!m_pRequest || !m_pRequest->Send("j/activewindow")) {
        m_pRequest.reset();
        return; // the first change will tell
    }
    m_pRequest->Watch(
        [this](std::string_view bytes) {
            // The reply may come in pieces, and only the whole of it parses as JSON, so it is read
            // at the close.
            m_reply.append(bytes);
            if (m_reply.size() > MAX_REPLY) {
                m_pRequest->Close();
                m_reply = {};
            }
        },
        // Hyprland answers and closes.
        [this] {
            if (!m_bEventSeen)
                if (const auto window = FocusFromHyprlandReply(m_reply))
                    m_Listener(*window);
            m_reply = {};
        });
}

void HyprlandFocusSource::ReadEvents(std::string_view bytes)
{
    m_Reader.Feed(bytes);
    // One read can complete several lines, or none.
    while (const auto line = m_Reader.Next()) {
        if (const auto window = FocusFromHyprlandLine(*line)) {
            m_bEventSeen = true;
            m_Listener(*window);
        }
    }
}
