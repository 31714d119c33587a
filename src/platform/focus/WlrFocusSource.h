// SPDX-License-Identifier: GPL-2.0-or-later
// WlrFocusSource: the focused window of a wlroots-family compositor (Wayfire, labwc,
// river, niri, sway and others) from the window list it publishes through the
// foreign-toplevel protocol, on a Wayland connection of its own beside Qt's, read when
// the compositor writes (no polling).
#pragma once

#include <QObject>
#include <string>

#include "platform/focus/WlrToplevels.h"
#include "seams/FocusSource.h"

class QSocketNotifier;
struct wl_display;
struct wl_registry;
struct wl_callback;
struct zwlr_foreign_toplevel_manager_v1;

class WlrFocusSource final : public QObject, public FocusSource {
public:
    // display: the session's $WAYLAND_DISPLAY (a name in $XDG_RUNTIME_DIR or a path).
    explicit WlrFocusSource(std::string display, QObject* parent = nullptr);
    ~WlrFocusSource() override;
    WlrFocusSource(const WlrFocusSource&) = delete;
    WlrFocusSource& operator=(const WlrFocusSource&) = delete;

    // Waits a moment for the compositor's list of globals: false, with the reason, when it
    // does not answer or offers no window list (the next source is then tried).
    bool Start(Listener listener, std::string& reason) override;

private:
    struct Callbacks; // the protocol's listeners, which feed m_Toplevels

    void Sync();
    bool WaitForSync(std::string& reason);
    void Read();
    void Flush();
    void Report();
    void Lost(const std::string& why);
    void Disconnect();

    std::string m_name;
    wl_display* m_pDisplay = nullptr;
    wl_registry* m_pRegistry = nullptr;
    wl_callback* m_pSync = nullptr;
    zwlr_foreign_toplevel_manager_v1* m_pManager = nullptr;
    QSocketNotifier* m_pReadable = nullptr;
    QSocketNotifier* m_pWritable = nullptr;
    WlrToplevels m_Toplevels;
    Listener m_Listener;
    // Each stage ends with the compositor's answer to a sync: its globals are known, then
    // the windows open at the start.
    enum class Stage { Globals, Windows, Following } m_stage = Stage::Globals;
    std::string m_stopped;     // why the compositor stopped publishing, said after the dispatch
    bool m_bLost = false;
};
