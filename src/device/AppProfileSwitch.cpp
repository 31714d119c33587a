// SPDX-License-Identifier: GPL-2.0-or-later
// Profile switching by the focused application (see AppProfileSwitch.h).
#include "device/AppProfileSwitch.h"

#include "config/AppPaths.h"
#include "config/ConfigRules.h"
#include "config/ConfigStore.h"
#include "device/ApplyConfiguration.h"
#include "device/ButtonFunctions.h"

namespace {

// Sends config unless the mouse has exactly that already (an apply of the same
// profile, or two games with one rule).
bool SendUnlessOnMouse(const ProfileConfig& config)
{
    if (g_AppliedConfig == config)
        return false;
    SendConfiguration(config);
    return true;
}

} // namespace

AppProfileChange AppProfileSwitch::OnFocusChanged(const FocusedWindow& window)
{
    const auto settings = ConfigPath();
    const std::vector<AppProfileRule> rules = ReadAppProfiles(settings);
    AppProfileChange change;
    if (const AppProfileRule* rule = MatchAppProfile(rules, window)) {
        m_nActiveProfile = rule->profile;
        const ProfileConfig config = ReadProfile(settings, rule->profile, false);
        UseRuledButtons(config);
        if (SendUnlessOnMouse(config))
            change = {AppProfileChange::Kind::Switched, rule->profile, rule->appId};
        return change;
    }
    if (m_nActiveProfile == 0)
        return change;
    m_nActiveProfile = 0;
    UseEditedButtons();
    // The user's own is what was applied last (Config6), not the page being edited,
    // which may hold edits the user has not applied.
    if (SendUnlessOnMouse(ReadProfile(settings, PROFILE_APPLIED, false)))
        change = {AppProfileChange::Kind::Restored, NormaliseProfileNumber(ReadCurConfig(settings)), {}};
    return change;
}
