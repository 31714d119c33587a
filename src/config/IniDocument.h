// SPDX-License-Identifier: GPL-2.0-or-later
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
// The name trimmed and in ASCII lower case: equal for names SameIniName takes for one, so
// it can key an index.
std::string FoldedIniName(std::string_view name);
// What a read into a buffer of bufferChars characters returns of a stored value: at most
// bufferChars - 1 UTF-16 units (never a split surrogate pair), then, when what is left
// starts and ends with the same quote (" or '), without those two quotes.
std::string_view CutIniValue(std::string_view value, std::size_t bufferChars);

class IniDocument {
public:
    explicit IniDocument(std::string_view text);

    // Updates the key in place (keeping the file's spelling of the name and the line's
    // ending), or adds it after the last key line of its section (so blank lines and
    // comments that end the section stay where they are), or adds the section at the end.
    void Set(std::string_view section, std::string_view key, std::string_view value);
    // Takes out every line of the key in the section's first occurrence (the section's
    // header stays, even when it ends up empty). False when there was none.
    bool Remove(std::string_view section, std::string_view key);

    std::string Text() const;

private:
    using Kind = IniLine::Kind;
    struct Line {
        std::string text; // without the line ending
        std::string ending; // "\n", "\r\n", "\r" or "" for a last line without one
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

// Line by line over text. A line ends at LF, CRLF or a lone CR, as with the Windows
// functions; the ending is passed apart from the line.
template <class Visit>
void ForEachIniLine(std::string_view text, Visit visit)
{
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t br = text.find_first_of("\r\n", start);
        if (br == std::string_view::npos) {
            visit(text.substr(start), std::string_view());
            return;
        }
        const std::size_t endingLength = text.compare(br, 2, "\r\n") == 0 ? 2 : 1;
        visit(text.substr(start, br - start), text.substr(br, endingLength));
        start = br + endingLength;
    }
}
