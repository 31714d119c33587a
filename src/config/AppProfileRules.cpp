// SPDX-License-Identifier: GPL-2.0-or-later
// The rules in memory (see AppProfileRules.h).
#include "config/AppProfileRules.h"

#include "config/AtomicFile.h"
#include "config/IniDocument.h"
#include "config/IniFile.h"
#include "config/TextEncoding.h"

bool AppProfileRules::Reload(const std::filesystem::path& file)
{
    // Counted before the read: a save that races it is read again next time.
    m_writesSeen = IniFileWrites();
    const std::optional<std::string> bytes = ReadWholeFile(file);
    std::string text = bytes ? DecodeFileBytes(*bytes).text : std::string();
    const bool sameFile = m_bRead && file == m_file;
    m_file = file;
    m_bRead = true;
    // Saves of other sections (a profile, the language) and the folder's other files
    // wake the watcher too: an unchanged text costs a read, not an index.
    if (sameFile && text == m_settings.Text())
        return false;
    m_settings = IniSnapshot(std::move(text));
    std::vector<AppProfileRule> rules = AppProfilesOf(m_settings);
    const bool changed = rules != m_rules;
    m_rules = std::move(rules);
    m_index.clear();
    for (std::size_t i = 0; i < m_rules.size(); ++i)
        m_index.try_emplace(FoldedIniName(m_rules[i].appId), i);
    return changed;
}

const IniSnapshot& AppProfileRules::Settings(const std::filesystem::path& file)
{
    if (!m_bRead || file != m_file || IniFileWrites() != m_writesSeen)
        Reload(file);
    return m_settings;
}

std::optional<AppProfileRule> AppProfileRules::Match(const std::filesystem::path& file, const FocusedWindow& window)
{
    Settings(file);
    for (const std::string* name : {&window.appId, &window.instance, &window.className}) {
        if (TrimIniBlanks(*name).empty())
            continue;
        if (const auto found = m_index.find(FoldedIniName(*name)); found != m_index.end())
            return m_rules[found->second];
    }
    return std::nullopt;
}
