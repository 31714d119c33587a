// SPDX-License-Identifier: GPL-2.0-or-later
// AppProfileFollower: profiles per application, from the desktop's focus news to the
// mouse. It owns the focus source and the switch, holds a focus back until the start-up's
// apply and until it has settled, keeps the last focus (a change of the rules is matched
// against it) and the applications seen lately, and tells the window only what it shows.
// Window thread only.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/AppProfileSwitch.h"
#include "device/InstanceProtocol.h"
#include "seams/FocusSource.h"
#include "seams/OneShotTimer.h"
#include "ui/appprofiles/AppProfileTexts.h"
#include "ui/appprofiles/SeenApps.h"

// What the window shows of a switch or a return, in its language at the time.
struct AppProfileShown {
    std::string toolTipLine;       // under the title in the tray's tooltip; empty: the title alone
    NotificationText notification; // the desktop notification
};

// The window's side: it draws and writes what the follower decided.
class AppProfileDisplay {
public:
    virtual ~AppProfileDisplay() = default;
    // A profile reached the mouse: the profile mark (RuleProfileMark), the tooltip and a
    // notification follow it.
    virtual void ShowAppProfileChange(const AppProfileShown& shown) = 0;
    // GNOME Shell's focus extension (uuid) is not enabled: the window offers to enable it.
    virtual void OfferGnomeExtension(const std::string& uuid) = 0;
    // One line for the session's log (stderr), English, without the program's name.
    virtual void LogAppProfileLine(const std::string& line) = 0;
};

// A focus reaches the mouse once no other replaced it for this long. One Alt+Tab passes
// the switcher or no window on its way to the target: openbox names no window, then the
// target, 0.35 ms apart (8.3 ms at worst on a machine loaded twelve times over), and a
// real switch should still reach the mouse within a frame or two.
inline constexpr std::chrono::milliseconds FOCUS_SETTLE_TIME{12};

class AppProfileFollower {
public:
    // Starts the session's focus source with these listeners; no source, with the reasons
    // for the user (or none when there was nothing to try), when none starts.
    using SourceStarter =
        std::function<StartedFocusSource(FocusSource::Listener listener, const FocusSource::NewsListener& news)>;
    // The applications the desktop lists now (an X server's windows); Wayland-only
    // desktops list none.
    using WindowLister = std::function<std::vector<FocusedWindow>()>;

    // settleTimer runs only while a focus waits to settle.
    AppProfileFollower(AppProfileDisplay& display, OneShotTimer& settleTimer)
        : m_display(display), m_settleTimer(settleTimer)
    {
    }

    // Follows the focus from now on; the mouse hears of it from the start-up's end on. A
    // source that cannot start says so once, and the profile is then left alone.
    void Follow(const SourceStarter& start, WindowLister runningWindows = {});
    // The start-up's apply is done: a focus seen before it switches now, settled or not.
    void OnStartUpFinished();
    // The utility ends: the source goes (KWin unloads our script), nothing switches any
    // more and rule requests are refused.
    void Stop();

    // The rules changed (the dialog's OK): the focused application may call for another
    // profile now, without waiting for the focus to settle.
    void OnRulesChanged();
    // config.ini changed on disk (a watcher saw a save of ours or an edit from outside): it
    // is read now, and a change of its rules is matched against the last focus.
    void OnSettingsFileChanged();
    // config.ini as last read (see AppProfileSwitch::Settings).
    const IniSnapshot& Settings() { return m_switch.Settings(); }
    // `orbax --app-profile ...`: list, set or remove a rule on the settings file.
    AppProfileAnswer CarryOut(const InstanceRequest& request);

    // The profile a rule put on the mouse, or 0 while the user's own is there.
    int RuleProfileMark() const { return m_switch.ActiveProfile(); }
    // The applications focused lately, most recent first (see SeenApps).
    std::vector<FocusedWindow> RecentApps() const { return m_seenApps.MostRecentFirst(); }
    // What the rules dialog offers: the ids of the listed windows, then of those seen.
    std::vector<std::string> OfferedAppIds() const;

private:
    void OnFocusedWindow(const FocusedWindow& window);
    void OnSourceNews(const FocusSourceNews& news);
    // What the window's application calls for goes to the mouse now.
    void SwitchTo(const FocusedWindow& window);

    AppProfileDisplay& m_display;
    OneShotTimer& m_settleTimer;
    AppProfileSwitch m_switch;
    WindowLister m_runningWindows;
    bool m_bStartUpFinished = false;
    bool m_bStopped = false;
    std::optional<FocusedWindow> m_pendingFocus; // seen before the start-up's apply
    std::optional<FocusedWindow> m_lastFocus;    // what a change of the rules is matched against
    SeenApps m_seenApps;
    std::unique_ptr<FocusSource> m_pSource; // last: it calls into the members above
};
