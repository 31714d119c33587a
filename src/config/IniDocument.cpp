// SPDX-License-Identifier: GPL-2.0-or-later
#include "config/IniDocument.h"

#include <algorithm>

#include "config/TextEncoding.h"

namespace {

// The blanks the Windows profile functions trim: not NBSP or U+3000.
constexpr std::string_view kBlanks = " \t\v\f\r\n\x1A";

std::string_view Trim(std::string_view s)
{
    const std::size_t first = s.find_first_not_of(kBlanks);
    // Text made only of blanks gives a view with a null data pointer, which Parse has to allow
    // for.
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

} // namespace

std::string_view TrimIniBlanks(std::string_view text)
{
    return Trim(text);
}

bool SameIniName(std::string_view a, std::string_view b)
{
    // Only A to Z are folded, independent of the locale; bytes of non-ASCII letters must match
    // exactly.
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(),
                         [&](char x, char y) { return lower(x) == lower(y); });
}

std::string FoldedIniName(std::string_view name)
{
    std::string out(TrimIniBlanks(name));
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

IniLine ParseIniLine(std::string_view text)
{
    const std::string_view body = Trim(text);
    if (body.empty() || body.front() == ';' || body.front() == '#')
        return {};
    // Like the Windows functions: a header's name runs to the last ']'; a line that opens
    // with '[' but has no ']' is read as a key line of the current section.
    if (body.front() == '[') {
        // The body starts with '[', so close is at least 1 and close - 1 cannot wrap. Text after
        // the last ']' is ignored.
        const std::size_t close = body.rfind(']');
        if (close != std::string_view::npos)
            return {IniLine::Kind::Section, Trim(body.substr(1, close - 1)), {}};
    }
    // The first '=' splits the line, so "a=b=c" has the name "a" and the value "b=c". A line
    // without one stays Other, and neither Set nor Remove matches it.
    const std::size_t eq = body.find('=');
    if (eq == std::string_view::npos)
        return {};
    return {IniLine::Kind::Key, Trim(body.substr(0, eq)), Trim(body.substr(eq + 1))};
}

IniDocument::Line IniDocument::Parse(std::string text, std::string ending)
{
    // The text is moved into the line before it is parsed, so the offsets are measured against the
    // string that is kept.
    Line line{std::move(text), std::move(ending)};
    const std::string_view all = line.text;
    const IniLine parsed = ParseIniLine(all);
    auto offset = [&](std::string_view part) {
        // An empty part may have a null data pointer, and subtracting from that would be
        // undefined. With length 0, offset 0 is as good as any.
        return part.empty() ? 0 : static_cast<std::size_t>(part.data() - all.data());
    };
    line.kind = parsed.kind;
    line.namePos = offset(parsed.name);
    line.nameLen = parsed.name.size();
    line.valuePos = offset(parsed.value);
    line.valueLen = parsed.value.size();
    return line;
}

IniDocument::IniDocument(std::string_view text)
{
    ForEachIniLine(text, [this](std::string_view line, std::string_view ending) {
        m_lines.push_back(Parse(std::string(line), std::string(ending)));
    });
}

std::size_t IniDocument::FindSection(std::string_view section) const
{
    section = Trim(section);
    // The first matching header wins; a later section of the same name is not reached by Set or
    // Remove.
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == Kind::Section && SameIniName(m_lines[i].Name(), section))
            return i;
    return std::string::npos;
}

std::size_t IniDocument::SectionEnd(std::size_t header) const
{
    std::size_t i = header + 1;
    // Any header ends the section, even one that repeats its name.
    while (i < m_lines.size() && m_lines[i].kind != Kind::Section)
        ++i;
    return i;
}

// New lines follow the file's own style: CRLF when its first line ends so.
std::string IniDocument::NewLineEnding() const
{
    for (const Line& line : m_lines)
        if (!line.ending.empty())
            return line.ending;
    return "\n";
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value)
{
    section = Trim(section);
    key = Trim(key);
    // Taken once before any edit, so every line added by this call gets the same ending.
    const std::string ending = NewLineEnding();
    const std::string keyLine = std::string(key) + "=" + std::string(value);
    auto insertAt = [&](std::size_t at, std::string text) {
        // The line before the new one may be the file's last line without an ending.
        if (at > 0 && m_lines[at - 1].ending.empty())
            m_lines[at - 1].ending = ending;
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at),
                       Parse(std::move(text), ending));
    };

    const std::size_t header = FindSection(section);
    if (header == std::string::npos) {
        // A blank line separates the new section unless the document is empty or already ends in
        // one. Setting CurConfig=2 in Init on the text "A=1" gives "A=1", a blank line, "[Init]"
        // and "CurConfig=2", each ended by LF.
        if (!m_lines.empty() && !Trim(m_lines.back().text).empty())
            insertAt(m_lines.size(), "");
        insertAt(m_lines.size(), std::string("[").append(section).append("]"));
        insertAt(m_lines.size(), keyLine);
        return;
    }
    const std::size_t end = SectionEnd(header);
    // Starting at the header puts the key directly below it when the section has no keys yet.
    std::size_t lastKey = header;
    for (std::size_t i = header + 1; i < end; ++i) {
        if (m_lines[i].kind != Kind::Key)
            continue;
        // Only the first line of a repeated key is compared and updated; later duplicates stay as
        // they are.
        if (SameIniName(m_lines[i].Name(), key)) {
            if (m_lines[i].Value() == value)
                return; // unchanged: the line keeps its spacing and comments
            const std::string name(m_lines[i].Name());
            // The rebuilt line loses its indentation and the blanks around '=': "  Rate = 1" set
            // to 2 becomes "Rate=2".
            m_lines[i] = Parse(name + "=" + std::string(value), m_lines[i].ending);
            return;
        }
        lastKey = i;
    }
    insertAt(lastKey + 1, keyLine);
}

bool IniDocument::Remove(std::string_view section, std::string_view key)
{
    key = Trim(key);
    const std::size_t header = FindSection(section);
    if (header == std::string::npos)
        return false;
    const auto first = m_lines.begin() + static_cast<std::ptrdiff_t>(header + 1);
    const auto last = m_lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(header));
    // remove_if moves the kept lines forward in their order and leaves leftovers between kept and
    // last, which the erase below must drop. Duplicates all go, since a surviving one would become
    // the key's first line.
    const auto kept = std::remove_if(first, last, [key](const Line& line) {
        return line.kind == Kind::Key && SameIniName(line.Name(), key);
    });
    if (kept == last)
        return false;
    m_lines.erase(kept, last);
    return true;
}

std::string IniDocument::Text() const
{
    std::string out;
    for (const Line& line : m_lines)
        out += line.text + line.ending;
    return out;
}

std::string_view CutIniValue(std::string_view value, std::size_t bufferChars)
{
    // Handled first because bufferChars - 1 would wrap around to a huge limit.
    if (bufferChars == 0)
        return {};
    // One character is reserved for the terminating null: a buffer of 5 cuts "12345" to "1234".
    value = TruncateToUtf16Units(value, bufferChars - 1);
    // Quotes come off after the cut, so a cut value keeps its opening quote.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

// Set does not run this check itself and writes what it is given, so a caller has to check before
// editing. The result is a static message, not to be freed.
const char* InvalidIniEntry(std::string_view section, std::string_view key, std::string_view value)
{
    auto hasLineBreak = [](std::string_view s) {
        return s.find_first_of("\r\n") != std::string_view::npos;
    };
    // Line breaks are searched for in the untrimmed name, so a trailing one is refused although
    // Trim would drop it.
    if (Trim(section).empty() || hasLineBreak(section) || section.find(']') != std::string_view::npos)
        return "invalid section name";
    const std::string_view k = Trim(key);
    // Each of these would make the written line parse as something else: key "a=b" with value "1"
    // would read back as key "a" with value "b=1", and a leading ';' or '#' would turn the entry
    // into a comment.
    if (k.empty() || hasLineBreak(key) || key.find('=') != std::string_view::npos || k.front() == '['
        || k.front() == ';' || k.front() == '#')
        return "invalid key name";
    // The text after a break would become a line of its own, and could be parsed as another key or
    // a section header.
    if (hasLineBreak(value))
        return "value holds a line break";
    return nullptr;
}
