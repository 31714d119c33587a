// SPDX-License-Identifier: GPL-2.0-or-later
// X11FocusSource: the focused window of an X server (also the X applications of a
// Wayland desktop, through Xwayland), from the window manager's _NET_ACTIVE_WINDOW on
// the root window and the window's WM_CLASS. A connection of its own, read when the
// server writes to it: no polling.
#pragma once

#include <QObject>
#include <string>

#include "seams/FocusSource.h"

class QSocketNotifier;
struct _XDisplay;

class X11FocusSource final : public QObject, public FocusSource {
public:
    // displayName empty: $DISPLAY.
    explicit X11FocusSource(std::string displayName = {}, QObject* parent = nullptr);
    ~X11FocusSource() override;

    bool Start(Listener listener, std::string& reason) override;

private:
    void ReadEvents();
    void ReportActiveWindow();
    // Hears of the end of window (the active one), and no more of the one before.
    void Watch(unsigned long window);

    std::string m_displayName;
    _XDisplay* m_pDisplay = nullptr;
    QSocketNotifier* m_pNotifier = nullptr;
    unsigned long m_activeAtom = 0;
    unsigned long m_watched = 0; // the active window, whose destruction we hear of
    Listener m_Listener;
    FocusedWindow m_Last;
    bool m_bReported = false;
};
