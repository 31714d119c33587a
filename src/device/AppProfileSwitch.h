// SPDX-License-Identifier: GPL-2.0-or-later
// AppProfileSwitch: gives the mouse the profile of the focused application's rule, and
// the user's own configuration back when focus leaves the ruled applications. The page
// being edited, CurConfig and the settings file are never touched: a crash in a game
// leaves the user's choice as it was.
#pragma once

#include <string>

#include "config/AppProfileRules.h"
#include "config/AppProfiles.h"
#include "device/MouseState.h"

struct AppProfileChange {
    enum class Kind {
        None,     // nothing was sent: no rule change, or the mouse already had it
        Switched, // the rule's profile went to the mouse
        Restored, // the user's own configuration went back to the mouse
    } kind = Kind::None;
    int profile = 0;   // Switched: the rule's profile; Restored: the user's CurConfig
    std::string appId; // Switched: the rule's application id
};

class AppProfileSwitch {
public:
    // Sends what the window's application calls for, by the rules in memory. Window
    // thread only.
    AppProfileChange OnFocusChanged(const FocusedWindow& window);

    // The settings file may have changed from outside (a watcher saw it): read now, so
    // the next focus change costs no read. True when its rules changed. Our own saves
    // need no word: the next focus change sees them.
    bool ReloadSettings();
    // The settings file as the rules were last read (our own saves seen): what else a
    // switch looks up (notifications on or off) costs no read either.
    const IniSnapshot& Settings();

    // The profile a rule put on the mouse, or 0 while the user's own is there.
    int ActiveProfile() const { return RuleProfileOnMouse(); }

private:
    AppProfileRules m_rules;
};
