// SPDX-License-Identifier: GPL-2.0-or-later
// Profiles per application, from focus news to the mouse (see AppProfileFollower.h).
#include "ui/appprofiles/AppProfileFollower.h"

#include <utility>

#include "config/AppPaths.h"
#include "config/ProfileConfig.h"
#include "device/AppProfileRequests.h"
#include "ui/appprofiles/AppProfileEdits.h"
#include "ui/appprofiles/GnomeExtensionTexts.h"

void AppProfileFollower::Follow(const SourceStarter& start, WindowLister runningWindows)
{
    m_runningWindows = std::move(runningWindows);
    StartedFocusSource started = start([this](const FocusedWindow& window) { OnFocusedWindow(window); },
                                       [this](const FocusSourceNews& news) { OnSourceNews(news); });
    m_pSource = std::move(started.source);
    if (!started.result)
        m_display.LogAppProfileLine(FocusSourceFailedText(started.result.reason));
}

void AppProfileFollower::OnStartUpFinished()
{
    if (m_bStartUpFinished)
        return;
    m_bStartUpFinished = true;
    if (m_pendingFocus)
        SwitchTo(*std::exchange(m_pendingFocus, std::nullopt));
}

void AppProfileFollower::Stop()
{
    m_bStopped = true;
    m_settleTimer.Stop();
    m_pendingFocus.reset();
    m_pSource.reset();
}

void AppProfileFollower::OnFocusedWindow(const FocusedWindow& focused)
{
    if (m_bStopped)
        return;
    // Nothing of an id beyond a rule's length is kept, here or below.
    const FocusedWindow window = KeptFocus(focused);
    // The same window again does not start the wait afresh.
    const bool alreadyWaiting = m_settleTimer.IsRunning() && m_lastFocus == window;
    m_lastFocus = window;
    // Wayland-only desktops list no windows: the dialog offers what was focused instead.
    m_seenApps.Add(window);
    // Until the start-up's apply the mouse has nothing to switch from.
    if (!m_bStartUpFinished) {
        m_pendingFocus = window;
        return;
    }
    // A focus that another replaces within the settle time never reaches the mouse.
    if (!alreadyWaiting)
        m_settleTimer.Start(FOCUS_SETTLE_TIME, [this] { SwitchTo(*m_lastFocus); });
}

void AppProfileFollower::SwitchTo(const FocusedWindow& window)
{
    m_settleTimer.Stop();
    const AppProfileChange change = m_switch.OnFocusChanged(window);
    if (change.kind == AppProfileChange::Kind::None)
        return;
    const bool english = VER_SEL != 0;
    AppProfileShown shown;
    if (change.kind == AppProfileChange::Kind::Switched)
        shown.toolTipLine = AppProfileChangeText(english, change);
    shown.notification = AppProfileNotification(english, change);
    m_display.ShowAppProfileChange(shown);
}

void AppProfileFollower::OnSourceNews(const FocusSourceNews& news)
{
    if (m_bStopped)
        return;
    switch (news.kind) {
    case FocusSourceNews::Kind::Trouble:
        m_display.LogAppProfileLine(FocusSourceTroubleText(news.detail));
        break;
    case FocusSourceNews::Kind::ExtensionNotEnabled:
        m_display.LogAppProfileLine(GnomeExtensionNeededLine(news.detail));
        m_display.OfferGnomeExtension(news.detail);
        break;
    }
}

void AppProfileFollower::OnRulesChanged()
{
    if (m_bStopped)
        return;
    // Before the start-up's end the waiting focus meets the new rules then.
    if (m_lastFocus && m_bStartUpFinished)
        SwitchTo(*m_lastFocus);
}

void AppProfileFollower::OnSettingsFileChanged()
{
    if (m_bStopped)
        return;
    // Like the dialog's OK: a changed rule of the focused application does not wait.
    if (m_switch.ReloadSettings())
        OnRulesChanged();
}

AppProfileAnswer AppProfileFollower::CarryOut(const InstanceRequest& request)
{
    if (m_bStopped)
        return {Result::Failure("the utility is ending"), {}};
    AppProfileAnswer answer = CarryOutAppProfileRequest(ConfigPath(), request);
    if (answer.result && request.kind != InstanceRequest::Kind::ListRules)
        OnRulesChanged();
    return answer;
}

std::vector<std::string> AppProfileFollower::OfferedAppIds() const
{
    std::vector<FocusedWindow> windows = m_runningWindows ? m_runningWindows() : std::vector<FocusedWindow>{};
    const std::vector<FocusedWindow> seen = m_seenApps.MostRecentFirst();
    windows.insert(windows.end(), seen.begin(), seen.end());
    return AppIdCandidates(windows);
}
