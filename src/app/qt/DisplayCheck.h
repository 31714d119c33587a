// SPDX-License-Identifier: GPL-2.0-or-later
// Whether the window will have a display: Qt aborts the program when its platform cannot
// connect, so a start finds out first and says why in one line.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "platform/session/DesktopSession.h"

// What decides where Qt draws: its -platform / -display options and the environment.
struct DisplayRequest {
    QString platformOption; // -platform NAME
    QString displayOption;  // -display NAME (X11)
    QString qtPlatform;     // $QT_QPA_PLATFORM
    QString display;        // $DISPLAY
    QString waylandDisplay; // $WAYLAND_DISPLAY
    QString sessionType;    // $XDG_SESSION_TYPE
};

// The request as this process's options and its session make it.
DisplayRequest CurrentDisplayRequest(const DesktopSession& session, const QString& platformOption,
                                     const QString& displayOption);

// Nothing when one of the platforms Qt will try can draw (a platform that needs no display,
// such as offscreen, always can); else why not, e.g. "DISPLAY is not set". xOpens says
// whether an X display of that name can be reached.
std::optional<QString> MissingDisplay(const DisplayRequest& request,
                                      const std::function<bool(const QString&)>& xOpens);
