// SPDX-License-Identifier: GPL-2.0-or-later
// FocusSource: where the desktop tells which application's window has the focus (X11,
// a Wayland compositor's IPC, a shell extension). Backends live in platform/; tests
// drive the listener themselves.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "seams/Result.h"

// What a desktop knows of the focused window; any part may be empty. X11 gives the two
// halves of WM_CLASS; Wayland compositors an app_id (GNOME also a wm_class, given as
// className). Proton games show as instance "game.exe", class "steam_app_N".
struct FocusedWindow {
    std::string instance;
    std::string className;
    std::string appId;

    bool operator==(const FocusedWindow&) const = default;
};

// What a source learns after its start.
struct FocusSourceNews {
    enum class Kind {
        Trouble,             // detail: what went wrong ("sway: sway closed its socket")
        ExtensionNotEnabled, // detail: the GNOME Shell extension's uuid to enable
    };
    Kind kind;
    std::string detail;
};

class FocusSource {
public:
    using Listener = std::function<void(const FocusedWindow&)>;
    virtual ~FocusSource() = default;

    // Starts watching. The listener hears of each change of the focused window (and of
    // the one focused at the start), on the thread that called Start, without polling.
    // False, with a reason for the user, when this desktop offers no way to watch.
    virtual bool Start(Listener listener, std::string& reason) = 0;

    // Where the source tells what it learns after its start (set before Start): trouble
    // such as the desktop closing its end, or a step the user must take. Told once each,
    // on the thread that called Start. The listener hears nothing of it: the mouse keeps
    // the profile it has.
    using NewsListener = std::function<void(const FocusSourceNews&)>;
    void OnNews(NewsListener listener) { m_News = std::move(listener); }

protected:
    void Tell(const FocusSourceNews& news)
    {
        if (m_News)
            m_News(news);
    }

private:
    NewsListener m_News;
};

// A source as a choice of sources started it.
struct StartedFocusSource {
    std::unique_ptr<FocusSource> source; // null when none started
    Result result;                       // ok when one started, or when there was nothing to try
};
