// SPDX-License-Identifier: GPL-2.0-or-later
// The applications focused lately (see SeenApps.h).
#include "ui/appprofiles/SeenApps.h"

#include <functional>
#include <string>

#include "config/AppProfiles.h"

// Keeps a bounded list of distinct windows, newest first, with a hash index whose keys point into
// the list's own nodes.
FocusedWindow KeptFocus(const FocusedWindow& window)
{
    // An overlong name is emptied, not cut, since a shortened id would be a different id.
    const auto kept = [](const std::string& name) { return name.size() > APP_ID_MAX_LENGTH ? std::string() : name; };
    return {kept(window.instance), kept(window.className), kept(window.appId)};
}

std::size_t SeenApps::HashPointee::operator()(const FocusedWindow* window) const
{
    const std::hash<std::string> hash;
    std::size_t h = hash(window->instance);
    for (const std::string* name : {&window->className, &window->appId})
        h = h * 31 + hash(*name);
    return h;
}

void SeenApps::Add(const FocusedWindow& window)
{
    if (window == FocusedWindow{})
        return;
    if (const auto known = m_index.find(&window); known != m_index.end()) {
        // Splicing relinks the node without moving it, so the index's pointer and iterator stay
        // valid.
        m_order.splice(m_order.begin(), m_order, known->second);
        return;
    }
    m_order.push_front(window);
    m_index.emplace(&m_order.front(), m_order.begin());
    if (m_order.size() > MAX_APPS) {
        // The index entry must go first: its key points into the node that pop_back destroys.
        m_index.erase(&m_order.back());
        m_order.pop_back();
    }
}

std::vector<FocusedWindow> SeenApps::MostRecentFirst() const
{
    return {m_order.begin(), m_order.end()};
}
