// SPDX-License-Identifier: GPL-2.0-or-later
#include "config/IniSnapshot.h"

#include "config/AtomicFile.h"
#include "config/IniDocument.h"
#include "config/TextEncoding.h"

#include <unordered_set>

IniSnapshot IniSnapshot::FromFile(const std::filesystem::path& file)
{
    const std::optional<std::string> bytes = ReadWholeFile(file);
    return IniSnapshot(bytes ? DecodeFileBytes(*bytes).text : std::string());
}

IniSnapshot::IniSnapshot(std::string text)
    : m_text(std::move(text))
{
    // Offsets, not views, so the snapshot can be moved.
    const std::string_view all = m_text;
    Keys* current = nullptr; // the section "" exists once a key line comes before any header
    bool currentIsFirst = true; // a later section of the same name is not read
    ForEachIniLine(all, [&](std::string_view raw, std::string_view) {
        const IniLine line = ParseIniLine(raw);
        if (line.kind == IniLine::Kind::Key && !current)
            current = &m_sections[std::string()];
        if (line.kind == IniLine::Kind::Section) {
            const auto [it, inserted] = m_sections.try_emplace(FoldedIniName(line.name));
            current = &it->second;
            currentIsFirst = inserted;
        } else if (line.kind == IniLine::Kind::Key && currentIsFirst) {
            const std::size_t pos = line.value.empty() ? 0 : static_cast<std::size_t>(line.value.data() - all.data());
            current->try_emplace(FoldedIniName(line.name), Span{pos, line.value.size()});
        }
    });
}

std::string IniSnapshot::Value(std::string_view section, std::string_view key, std::size_t bufferChars) const
{
    const auto s = m_sections.find(FoldedIniName(section));
    if (s == m_sections.end())
        return {};
    const auto k = s->second.find(FoldedIniName(key));
    if (k == s->second.end())
        return {};
    return std::string(CutIniValue(std::string_view(m_text).substr(k->second.pos, k->second.len), bufferChars));
}

std::vector<std::pair<std::string, std::string>> IniSnapshot::Entries(std::string_view section) const
{
    std::vector<std::pair<std::string, std::string>> entries;
    if (!m_sections.contains(FoldedIniName(section)))
        return entries;
    // The index has no order; the file's order and spelling come from one more pass.
    const std::string wanted = FoldedIniName(section);
    bool inSection = wanted.empty();
    bool passed = false; // a later section of the same name is not read
    std::unordered_set<std::string> seen;
    ForEachIniLine(m_text, [&](std::string_view raw, std::string_view) {
        const IniLine line = ParseIniLine(raw);
        if (line.kind == IniLine::Kind::Section) {
            passed = passed || inSection;
            inSection = !passed && FoldedIniName(line.name) == wanted;
        } else if (line.kind == IniLine::Kind::Key && inSection && seen.insert(FoldedIniName(line.name)).second) {
            entries.emplace_back(std::string(line.name), std::string(CutIniValue(line.value, line.value.size() + 1)));
        }
    });
    return entries;
}
