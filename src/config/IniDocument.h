// IniDocument: the lines of an INI file's text, looked up and edited the way the
// Windows profile functions do, with every line it does not change kept byte for byte.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniDocument {
public:
    explicit IniDocument(std::string_view text);

    // The trimmed value of the first matching key in the first matching section
    // (names compared without regard to ASCII case); nullopt when either is missing.
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

    // Updates the key in place (keeping the file's spelling of the name and the line's
    // ending), or adds it after the last key line of its section (so blank lines and
    // comments that end the section stay where they are), or adds the section at the end.
    void Set(std::string_view section, std::string_view key, std::string_view value);

    std::string Text() const;

private:
    enum class Kind { Other, Section, Key };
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
