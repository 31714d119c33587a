// SPDX-License-Identifier: GPL-2.0-or-later
// The focused window of a Hyprland session (see HyprlandFocusSource.h).
#include "platform/focus/HyprlandFocusSource.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr const char* EVENT_SOCKET = "/.socket2.sock";
constexpr const char* REQUEST_SOCKET = "/.socket.sock";

// The answer to one request is a window's description; more is not Hyprland's.
constexpr std::size_t MAX_REPLY = 64 * 1024;

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

HyprlandFocusSource::HyprlandFocusSource(std::string folder, QObject* parent)
    : QObject(parent), m_folder(std::move(folder))
{
}

bool HyprlandFocusSource::Start(Listener listener, std::string& reason)
{
    std::vector<std::string> folders{m_folder};
    if (m_folder.empty()) {
        // The signature names a folder: nothing that climbs out of it.
        const std::string signature = Environment("HYPRLAND_INSTANCE_SIGNATURE");
        if (signature.empty() || signature.find('/') != std::string::npos || signature.starts_with('.')) {
            reason = "no Hyprland session ($HYPRLAND_INSTANCE_SIGNATURE is not set)";
            return false;
        }
        folders.clear();
        if (const std::string runtime = Environment("XDG_RUNTIME_DIR"); !runtime.empty())
            folders.push_back(runtime + "/hypr/" + signature);
        folders.push_back("/tmp/hypr/" + signature);
    }
    for (const std::string& folder : folders) {
        std::string why;
        if ((m_pEvents = CompositorSocket::Connect(folder + EVENT_SOCKET, why))) {
            m_folder = folder;
            break;
        }
        if (reason.empty())
            reason = why; // the current place's reason, not the old one's
    }
    if (!m_pEvents)
        return false;
    reason.clear();
    m_Listener = std::move(listener);
    m_pEvents->Watch([this](std::string_view bytes) { ReadEvents(bytes); }, [this] {
        m_pRequest.reset();
        Tell({FocusSourceNews::Kind::Trouble, "hyprland: Hyprland closed its event socket"});
    });
    AskActiveWindow();
    return true;
}

void HyprlandFocusSource::AskActiveWindow()
{
    std::string why;
    m_pRequest = CompositorSocket::Connect(m_folder + REQUEST_SOCKET, why);
    if (!m_pRequest || !m_pRequest->Send("j/activewindow")) {
        m_pRequest.reset();
        return; // the first change will tell
    }
    m_pRequest->Watch(
        [this](std::string_view bytes) {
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
    while (const auto line = m_Reader.Next()) {
        if (const auto window = FocusFromHyprlandLine(*line)) {
            m_bEventSeen = true;
            m_Listener(*window);
        }
    }
}
