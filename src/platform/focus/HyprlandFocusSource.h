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
#include "seams/FocusSource.h"

class HyprlandFocusSource final : public QObject, public FocusSource {
public:
    // folder: where the instance's sockets are; empty: found from
    // $HYPRLAND_INSTANCE_SIGNATURE under $XDG_RUNTIME_DIR/hypr, or /tmp/hypr (before 0.40).
    explicit HyprlandFocusSource(std::string folder = {}, QObject* parent = nullptr);

    bool Start(Listener listener, std::string& reason) override;

private:
    void AskActiveWindow();
    void ReadEvents(std::string_view bytes);

    std::string m_folder;
    std::unique_ptr<CompositorSocket> m_pEvents;
    std::unique_ptr<CompositorSocket> m_pRequest;
    std::string m_reply;
    bool m_bEventSeen = false; // the request's answer is older than any event
    HyprlandLineReader m_Reader;
    Listener m_Listener;
};
