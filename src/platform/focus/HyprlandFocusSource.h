// SPDX-License-Identifier: GPL-2.0-or-later
// HyprlandFocusSource: the focused window of a Hyprland session, native Wayland and
// Xwayland windows alike, from the compositor's event socket (socket2): its
// "activewindow" lines, read when Hyprland writes (no polling). The window focused at the
// start is asked once on the request socket.
#pragma once

#include <QObject>
#include <memory>

#include "platform/focus/CompositorSocket.h"
#include "platform/focus/HyprlandEvents.h"
#include "platform/session/DesktopSession.h"
#include "seams/FocusSource.h"

class HyprlandFocusSource final : public QObject, public FocusSource {
public:
    // The instance's sockets are found from the session's Hyprland signature under
    // $XDG_RUNTIME_DIR/hypr, or under /tmp/hypr (before 0.40).
    explicit HyprlandFocusSource(const DesktopSession& session, QObject* parent = nullptr);

    bool Start(Listener listener, std::string& reason) override;

private:
    void AskActiveWindow();
    void ReadEvents(std::string_view bytes);

    std::string m_signature;
    std::string m_runtimeDir;
    std::string m_folder; // where the sockets were found
    std::unique_ptr<CompositorSocket> m_pEvents;
    std::unique_ptr<CompositorSocket> m_pRequest;
    std::string m_reply;
    bool m_bEventSeen = false; // the request's answer is older than any event
    HyprlandLineReader m_Reader;
    Listener m_Listener;
};
