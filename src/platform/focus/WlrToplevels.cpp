// SPDX-License-Identifier: GPL-2.0-or-later
// A wlroots compositor's window list (see WlrToplevels.h).
#include "platform/focus/WlrToplevels.h"

#include <algorithm>

namespace {

// The first MAX_APP_ID bytes, not ending inside a UTF-8 character.
std::string_view Bounded(std::string_view text)
{
    if (text.size() <= WlrToplevels::MAX_APP_ID)
        return text;
    std::size_t size = WlrToplevels::MAX_APP_ID;
    // text[size] is the first byte cut off. While it is a UTF-8 continuation byte the cut splits a
    // character, so it moves back to the lead byte and drops that too: with a two-byte character
    // at 511 and 512, size goes from 512 to 511.
    while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80)
        --size;
    return text.substr(0, size);
}

} // namespace

bool WlrToplevels::Add(Id id)
{
    if (m_toplevels.size() >= MAX_TOPLEVELS)
        return false;
    // Assigning, not inserting, so a reused id starts with no app id, activation or pending
    // change.
    m_toplevels[id] = Toplevel{};
    return true;
}

void WlrToplevels::AppId(Id id, std::string_view appId)
{
    if (const auto it = m_toplevels.find(id); it != m_toplevels.end())
        it->second.pendingAppId = std::string(Bounded(appId));
}

void WlrToplevels::State(Id id, std::span<const std::uint32_t> states)
{
    // The states are the full set, so a list without STATE_ACTIVATED records a pending false, not
    // "no change".
    if (const auto it = m_toplevels.find(id); it != m_toplevels.end())
        it->second.pendingActivated = std::ranges::find(states, STATE_ACTIVATED) != states.end();
}

void WlrToplevels::Done(Id id)
{
    const auto it = m_toplevels.find(id);
    if (it == m_toplevels.end())
        return;
    Toplevel& toplevel = it->second;
    // An empty pending value means no such event came since the last Done, and the old value
    // stays.
    if (toplevel.pendingAppId)
        toplevel.appId = std::move(*toplevel.pendingAppId);
    if (toplevel.pendingActivated) {
        // Only a change from inactive to active takes a new number. If A has 1 and B has 2, A
        // repeating its activated state keeps 1 and B still wins.
        if (*toplevel.pendingActivated && !toplevel.activated)
            toplevel.activatedAt = ++m_activations;
        toplevel.activated = *toplevel.pendingActivated;
    }
    toplevel.pendingAppId.reset();
    toplevel.pendingActivated.reset();
}

void WlrToplevels::Closed(Id id) { m_toplevels.erase(id); }

std::vector<WlrToplevels::Id> WlrToplevels::Ids() const
{
    std::vector<Id> ids;
    for (const auto& [id, toplevel] : m_toplevels)
        ids.push_back(id);
    return ids;
}

std::optional<FocusedWindow> WlrToplevels::Settle()
{
    const Toplevel* focused = nullptr;
    for (const auto& [id, toplevel] : m_toplevels)
        if (toplevel.activated && (!focused || toplevel.activatedAt > focused->activatedAt))
            focused = &toplevel;
    FocusedWindow window;
    if (focused)
        window.appId = focused->appId;
    // m_told starts without a value, which differs even from an empty window, so the first call
    // reports when nothing is focused too.
    if (m_told == window)
        return std::nullopt;
    m_told = window;
    return window;
}
