// SPDX-License-Identifier: GPL-2.0-or-later
// SwayFocusSource: the focused window of a sway session, native Wayland and Xwayland
// windows alike, from the compositor's IPC socket ($SWAYSOCK): its tree once at the
// start, then its window and workspace events, read when sway writes (no polling).
#pragma once

#include <QObject>
#include <QString>

#include "platform/SwayIpcMessages.h"
#include "seams/FocusSource.h"

class LocalConnection;

class SwayFocusSource final : public QObject, public FocusSource {
public:
    // socketPath empty: $SWAYSOCK.
    explicit SwayFocusSource(QString socketPath = {}, QObject* parent = nullptr);

    bool Start(Listener listener, std::string& reason) override;

private:
    void ReadMessages();
    // Says once why the focus is no longer followed; the mouse keeps its profile.
    void Stop(const std::string& why);

    QString m_path;
    LocalConnection* m_pConnection = nullptr;
    SwayIpc::Reader m_Reader;
    SwayFocusTracker m_Tracker;
    Listener m_Listener;
};
