// SPDX-License-Identifier: GPL-2.0-or-later
// SwayFocusSource: the focused window of a sway session, native Wayland and Xwayland
// windows alike, from the compositor's IPC socket ($SWAYSOCK): its tree once at the
// start, then its window and workspace events, read when sway writes (no polling).
#pragma once

#include <QObject>
#include <memory>

#include "platform/focus/CompositorSocket.h"
#include "platform/focus/SwayIpcMessages.h"
#include "seams/FocusSource.h"

class SwayFocusSource final : public QObject, public FocusSource {
public:
    // socketPath: the session's $SWAYSOCK; empty when there is no sway session.
    explicit SwayFocusSource(std::string socketPath = {}, QObject* parent = nullptr);

    bool Start(Listener listener, std::string& reason) override;

private:
    void Read(std::string_view bytes);
    void Stop(const std::string& why);

    std::string m_path;
    std::unique_ptr<CompositorSocket> m_pSocket;
    SwayIpc::Reader m_Reader;
    SwayFocusTracker m_Tracker;
    Listener m_Listener;
};
