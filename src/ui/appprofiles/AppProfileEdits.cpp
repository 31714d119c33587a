// SPDX-License-Identifier: GPL-2.0-or-later
// The dialog's rules and what it offers to add (see AppProfileEdits.h).
#include "ui/appprofiles/AppProfileEdits.h"

#include <algorithm>

#include "config/IniDocument.h"

namespace {

// Keeps two copies of the rule list, the one the dialog opened with and the one being edited, and
// works out what to write by comparing them. Rows are positions in the edited list: Add returns
// one, SetProfile and Remove take one, and a removal moves the later rows up by one. Separately,
// the ids of windows are gathered into a list to choose from. Both parts compare ids with
// SameIniName.
const AppProfileRule* Find(const std::vector<AppProfileRule>& rules, std::string_view appId)
{
    for (const AppProfileRule& rule : rules)
        if (SameIniName(rule.appId, appId))
            return &rule;
    return nullptr;
}

// Ids compare as the rules do: ASCII letters without case.
bool Before(const std::string& a, const std::string& b)
{
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return lower(x) < lower(y); });
}

} // namespace

// m_original must be declared before m_rules: members are initialised in that order, and the copy
// has to be taken before the move empties the parameter.
AppProfileEdits::AppProfileEdits(std::vector<AppProfileRule> rules) : m_original(rules), m_rules(std::move(rules)) {}

int AppProfileEdits::Add(std::string_view appId)
{
    if (InvalidAppId(appId) != nullptr)
        return -1;
    const std::string_view id = TrimIniBlanks(appId);
    // Find returns a pointer into the vector's own storage, so its distance from data() is the
    // row.
    if (const AppProfileRule* rule = Find(m_rules, id))
        return static_cast<int>(rule - m_rules.data());
    m_rules.push_back({std::string(id), 1});
    return static_cast<int>(m_rules.size() - 1);
}

void AppProfileEdits::SetProfile(std::size_t row, int profile)
{
    if (row < m_rules.size())
        m_rules[row].profile = profile;
}

void AppProfileEdits::Remove(std::size_t row)
{
    if (row < m_rules.size())
        m_rules.erase(m_rules.begin() + static_cast<std::ptrdiff_t>(row));
}

bool AppProfileEdits::Save(const std::filesystem::path& settings, std::string* reason) const
{
    const std::vector<AppProfileRule> now = ReadAppProfiles(settings);
    // A rule removed and then added again is still found in m_rules, so it is not removed here. If
    // it had profile 3, the new row's 1 counts as a change below.
    for (const AppProfileRule& rule : m_original)
        if (!Find(m_rules, rule.appId) && Find(now, rule.appId) && !RemoveAppProfile(settings, rule.appId, reason))
            return false;
    for (const AppProfileRule& rule : m_rules) {
        const AppProfileRule* before = Find(m_original, rule.appId);
        // A rule set from 2 to 3 and back to 2 equals its original and is not written. Saving
        // leaves m_original as it was, so a second Save also repeats the changes already written.
        if ((!before || before->profile != rule.profile) && !WriteAppProfile(settings, rule.appId, rule.profile, reason))
            return false;
    }
    return true;
}

std::vector<std::string> AppIdCandidates(const std::vector<FocusedWindow>& windows)
{
    std::vector<std::string> ids;
    for (const FocusedWindow& window : windows)
        for (const std::string* name : {&window.appId, &window.instance, &window.className}) {
            const std::string_view id = TrimIniBlanks(*name);
            // The first spelling met is the one kept: Game.exe followed by game.exe leaves only
            // Game.exe.
            const bool known = std::any_of(ids.begin(), ids.end(), [&](const std::string& seen) {
                return SameIniName(seen, id);
            });
            if (!known && InvalidAppId(id) == nullptr)
                ids.emplace_back(id);
        }
    std::sort(ids.begin(), ids.end(), Before);
    return ids;
}
