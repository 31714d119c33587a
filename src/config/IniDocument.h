// IniDocument: the lines of an INI file's text, looked up and edited the way the
// Windows profile functions do, with every line it does not change kept byte for byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One line of INI text, classified. Names and values are trimmed views into the line.
struct IniLine {
    enum class Kind { Other, Section, Key } kind = Kind::Other;
    std::string_view name;
    std::string_view value;
};
IniLine ParseIniLine(std::string_view line);
std::string_view TrimIniBlanks(std::string_view text);

// Names compare without regard to ASCII case.
bool SameIniName(std::string_view a, std::string_view b);
// Calls visit(name, value) for each key of the first section named section, in file
// order, without building a document: the read path.
template <class Visit>
void ForEachKeyInSection(std::string_view text, std::string_view section, Visit visit);

class IniDocument {
public:
    explicit IniDocument(std::string_view text);

    // Updates the key in place (keeping the file's spelling of the name and the line's
    // ending), or adds it after the last key line of its section (so blank lines and
    // comments that end the section stay where they are), or adds the section at the end.
    void Set(std::string_view section, std::string_view key, std::string_view value);

    std::string Text() const;

private:
    using Kind = IniLine::Kind;
    struct Line {
        std::string text; // without the line ending
        std::string ending; // "\n", "\r\n" or "" for a last line without one
        Kind kind = Kind::Other;
        // Section or key name and key value, trimmed: offsets into text, so a line
        // can move inside the vector without dangling.
        std::size_t namePos = 0, nameLen = 0, valuePos = 0, valueLen = 0;
        std::string_view Name() const { return std::string_view(text).substr(namePos, nameLen); }
        std::string_view Value() const { return std::string_view(text).substr(valuePos, valueLen); }
    };

    static Line Parse(std::string text, std::string ending);
    // Index of the section header line, or npos.
    std::size_t FindSection(std::string_view section) const;
    // One past the last line of the section that starts at header.
    std::size_t SectionEnd(std::size_t header) const;
    std::string NewLineEnding() const;

    std::vector<Line> m_lines;
};

// Names and values that would break the file's line structure; nullptr when fine.
const char* InvalidIniEntry(std::string_view section, std::string_view key, std::string_view value);

// Line by line over text; '\r' before '\n' belongs to the ending, not the line.
template <class Visit>
void ForEachIniLine(std::string_view text, Visit visit)
{
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t nl = text.find('\n', start);
        const std::size_t end = nl == std::string_view::npos ? text.size() : nl;
        std::string_view line = text.substr(start, end - start);
        const bool hasEnding = nl != std::string_view::npos;
        std::string_view ending = hasEnding ? std::string_view("\n") : std::string_view();
        if (hasEnding && line.ends_with('\r')) {
            line.remove_suffix(1);
            ending = "\r\n";
        }
        visit(line, ending);
        start = end + (hasEnding ? 1 : 0);
    }
}

template <class Visit>
void ForEachKeyInSection(std::string_view text, std::string_view section, Visit visit)
{
    enum { Before, Inside, After } state = Before;
    ForEachIniLine(text, [&](std::string_view raw, std::string_view) {
        if (state == After)
            return;
        const IniLine line = ParseIniLine(raw);
        if (line.kind == IniLine::Kind::Section) {
            if (state == Inside)
                state = After;
            else if (SameIniName(line.name, section))
                state = Inside;
        } else if (line.kind == IniLine::Kind::Key && state == Inside) {
            visit(line.name, line.value);
        }
    });
}
