// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/SimProtocol.h"

#include <charconv>
#include <utility>

#include "device/ReportLayout.h"

namespace {

constexpr uint8_t DEFAULT_PRESS_VALUE = 0x01;
constexpr std::size_t MAX_ECHOED = 24; // of a bad word quoted back in an error

SimCommand Invalid(std::string why) { return SimCommand{SimCommand::Kind::Invalid, {}, std::move(why)}; }

// A word of the peer's line, quoted back printable and short.
std::string Quoted(std::string_view word)
{
    std::string text(word.substr(0, MAX_ECHOED));
    // The cast matters where char is signed: bytes from 0x80 up would otherwise be negative. Each
    // byte of a multi-byte character becomes its own '?'.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            c = '?';
    return "'" + text + (word.size() > MAX_ECHOED ? "...'" : "'");
}

bool ParseHexByte(std::string_view word, uint8_t& value)
{
    if (word.size() != 2)
        return false;
    auto [end, ec] = std::from_chars(word.data(), word.data() + 2, value, 16);
    return ec == std::errc() && end == word.data() + 2;
}

// Writes value only on success, so a caller's default survives a refused word. The whole word must
// be digits: "12a" and "256" both fail.
bool ParseDecimalByte(std::string_view word, uint8_t& value)
{
    unsigned number = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), number, 10);
    if (word.empty() || ec != std::errc() || end != word.data() + word.size() || number > 0xFF)
        return false;
    value = uint8_t(number);
    return true;
}

// Pads or refuses, but never cuts: with an input length of 8, a three-byte press gets five zero
// bytes, while nine bytes are Invalid.
SimCommand InputOf(std::vector<uint8_t> bytes, std::size_t inputLength)
{
    if (bytes.size() > inputLength)
        return Invalid("report longer than " + std::to_string(inputLength) + " bytes");
    bytes.resize(inputLength, 0);
    return SimCommand{SimCommand::Kind::Input, std::move(bytes), {}};
}

} // namespace

// The returned views point into the caller's text, so that text must outlive them.
std::vector<std::string_view> SplitWords(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", pos);
        if (start == std::string_view::npos)
            break;
        // For the last word find_first_of returns npos, which min turns into the end of the line.
        const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
        words.push_back(line.substr(start, end - start));
        pos = end;
    }
    return words;
}

SimCommand ParseSimCommand(std::string_view line, std::size_t inputLength)
{
    // This has to come before the split: SplitWords breaks only on spaces and tabs, so "plug\r"
    // would otherwise be an unknown command.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    const auto words = SplitWords(line);
    if (words.empty())
        return {};
    const std::string_view command = words[0];
    const std::size_t args = words.size() - 1;

    if (command == "input") {
        if (args == 0)
            return Invalid("input needs at least one byte");
        // The bytes are taken as given, first one included; whether it is a known report ID is not
        // checked here.
        std::vector<uint8_t> bytes(args);
        for (std::size_t i = 0; i < args; ++i)
            if (!ParseHexByte(words[i + 1], bytes[i]))
                return Invalid("bad hex byte " + Quoted(words[i + 1]));
        return InputOf(std::move(bytes), inputLength);
    }
    if (command == "press" || command == "release") {
        const bool press = command == "press";
        if (args < 1 || args > (press ? 2u : 1u))
            return Invalid(press ? "usage: press <code> [<value>]" : "usage: release <code>");
        uint8_t code = 0;
        // "press 245" becomes 06 F5 01 plus padding. An explicit value replaces the default, so
        // "press 245 128" builds the same report as "release 245", since 128 is the release value
        // 0x80.
        uint8_t value = press ? DEFAULT_PRESS_VALUE : INPUT_RELEASE_VALUE;
        if (!ParseDecimalByte(words[1], code))
            return Invalid("bad code " + Quoted(words[1]) + " (decimal 0..255)");
        if (args == 2 && !ParseDecimalByte(words[2], value))
            return Invalid("bad value " + Quoted(words[2]) + " (decimal 0..255)");
        return InputOf({INPUT_REPORT_ID, code, value}, inputLength);
    }
    // The commands without arguments that change the mouse's presence.
    static constexpr std::pair<std::string_view, SimCommand::Kind> PLAIN[] = {
        {"unplug", SimCommand::Kind::Unplug},
        {"plug", SimCommand::Kind::Plug},
        {"deny", SimCommand::Kind::Deny},
        {"allow", SimCommand::Kind::Allow},
    };
    // Names match exactly, case included, and a stray argument is an error rather than being
    // ignored.
    for (const auto& [name, kind] : PLAIN) {
        if (command != name)
            continue;
        if (args != 0)
            return Invalid("usage: " + std::string(name));
        return SimCommand{kind, {}, {}};
    }
    return Invalid("unknown command " + Quoted(command));
}

// With length 0 data is never read, so it may then be null; DescribeFeatureReport relies on this.
std::string HexBytes(const uint8_t* data, std::size_t length)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(length * 3);
    for (std::size_t i = 0; i < length; ++i) {
        if (i)
            text += ' ';
        // High half first: 0xA5 gives digits 10 and 5, "A5".
        text += digits[data[i] >> 4];
        text += digits[data[i] & 0xF];
    }
    return text;
}

std::string FeatureLine(int64_t microseconds, const uint8_t* data, std::size_t length)
{
    std::string line = "feature " + std::to_string(microseconds);
    // Without bytes the line ends after the time, with no trailing blank. DescribeSimLine reads
    // this format back.
    if (length)
        line += ' ' + HexBytes(data, length);
    return line;
}
