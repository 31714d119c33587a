// SPDX-License-Identifier: GPL-2.0-or-later
// Profile switching by the focused application (see AppProfileSwitch.h).
#include "device/AppProfileSwitch.h"

#include "config/AppPaths.h"
#include "config/ConfigRules.h"
#include "config/ConfigStore.h"
#include "device/ApplyConfiguration.h"
#include "device/MouseState.h"

AppProfileChange AppProfileSwitch::OnFocusChanged(const FocusedWindow& window)
{
    const auto path = ConfigPath();
    const std::optional<AppProfileRule> rule = m_rules.Match(path, window);
    const IniSnapshot& settings = m_rules.Settings(path);
    AppProfileChange change;
    if (rule) {
        const ProfileConfig config = ReadProfile(settings, rule->profile, false);
        PutRuleProfileOnMouse(rule->profile, config);
        // Nothing goes out when the mouse has it already (an apply of the same profile,
        // or two games with one rule).
        if (SendConfigurationChanges(config))
            change = {AppProfileChange::Kind::Switched, rule->profile, rule->appId};
        return change;
    }
    // Nothing to give back when no rule's profile is on the mouse (none was, or an apply
    // has put the user's page there since).
    if (RuleProfileOnMouse() == 0)
        return change;
    TakeRuleProfileOffMouse();
    // The user's own is what was applied last, with what the mouse's own switches changed
    // since; not the page being edited, which may hold edits the user has not applied.
    const std::optional<UsersOwnConfig> own = UsersOwnConfigNow();
    if (own && SendConfigurationChanges(own->config))
        change = {AppProfileChange::Kind::Restored, NormaliseProfileNumber(own->profile), {}};
    return change;
}

const IniSnapshot& AppProfileSwitch::Settings() { return m_rules.Settings(ConfigPath()); }

bool AppProfileSwitch::ReloadSettings()
{
    return m_rules.Reload(ConfigPath());
}
