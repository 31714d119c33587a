// SPDX-License-Identifier: GPL-2.0-or-later
#include "config/TextEncoding.h"

#include <algorithm>
#include <cstdint>

namespace {

// Turns file bytes into UTF-8 text plus the encoding they came in, and back, and offers helpers
// that check, escape or shorten UTF-8. Decoding looks for a byte order mark first, then judges by
// where NUL bytes sit, and otherwise keeps the bytes as they are. The code that reads UTF-8 steps
// through it with NextUtf8, which reports a length of at least one even on bad input, so those
// loops end. UTF-16 passes through little-endian byte strings, also when the caller holds char16_t
// units, so surrogate pairs are joined in one place and split in one.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";

// Length in bytes and code point of the UTF-8 sequence at s[i]; {1, -1} for a byte
// that does not start a well-formed sequence. Surrogate code points are accepted so
// lone surrogates of a UTF-16 file survive the round trip.
struct Utf8Char {
    std::size_t length;
    int32_t codePoint;
};

// i must be below s.size(), as the first byte is read unchecked. The lead byte gives the length,
// then each continuation byte adds six bits: E2 82 AC goes 0x02, 0x82, 0x20AC.
Utf8Char NextUtf8(std::string_view s, std::size_t i)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80)
        return {1, b0};
    std::size_t length = 0;
    int32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        cp = b0 & 0x07;
    } else {
        return {1, -1};
    }
    // A sequence cut off by the end of the text is refused here, before the loop could read past
    // it.
    if (i + length > s.size())
        return {1, -1};
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return {1, -1};
        cp = (cp << 6) | (b & 0x3F);
    }
    // Smallest code point allowed for each length, indexed by the length, to refuse overlong
    // forms: C1 81 decodes to 0x41, below the 0x80 that two bytes must reach.
    static constexpr int32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinForLength[length] || cp > 0x10FFFF)
        return {1, -1};
    return {length, cp};
}

void AppendUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// unit must not exceed 0xFFFF, or its upper bits are lost; code points from 0x10000 up have to be
// split into surrogates first.
void AppendUnitLe(std::string& out, uint32_t unit)
{
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
}

std::string Utf16LeToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    const std::size_t units = bytes.size() / 2;
    auto unitAt = [&](std::size_t u) {
        // Going through unsigned char keeps a byte of 0x80 or more from sign-extending into the
        // other half of the unit.
        return static_cast<uint32_t>(static_cast<unsigned char>(bytes[2 * u]))
               | static_cast<uint32_t>(static_cast<unsigned char>(bytes[2 * u + 1])) << 8;
    };
    for (std::size_t u = 0; u < units; ++u) {
        const uint32_t unit = unitAt(u);
        if (unit >= 0xD800 && unit < 0xDC00 && u + 1 < units) {
            const uint32_t low = unitAt(u + 1);
            if (low >= 0xDC00 && low < 0xE000) {
                // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                // 0x1F600. The extra step of u then skips the low half, which would otherwise be
                // written again as a lone surrogate.
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++u;
                continue;
            }
        }
        AppendUtf8(out, unit); // lone surrogates included, so nothing is lost
    }
    return out;
}

// Text that came from a UTF-16 file, or text the program wrote, is well formed; a stray
// byte that is not UTF-8 is written as the unit of the same value.
std::string Utf8ToUtf16Le(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char c = NextUtf8(text, i);
        // A refused byte has length 1, so it alone is replaced and the next byte is tried as a new
        // start. A lone E9 is written as E9 00.
        const uint32_t cp = c.codePoint < 0 ? static_cast<unsigned char>(text[i])
                                            : static_cast<uint32_t>(c.codePoint);
        if (cp >= 0x10000) {
            // The reverse of the joining above: U+1F600 less 0x10000 is 0xF600, whose upper bits
            // 0x3D give D83D and whose lower ten bits 0x200 give DE00.
            AppendUnitLe(out, 0xD800 + ((cp - 0x10000) >> 10));
            AppendUnitLe(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            AppendUnitLe(out, cp);
        }
        i += c.length;
    }
    return out;
}

// Half or more of the first units are ASCII characters in UTF-16LE (a non-NUL byte, then
// NUL). INI text is mostly ASCII: brackets, '=', digits, line ends.
bool LooksLikeUtf16Le(std::string_view bytes)
{
    constexpr std::size_t kUnitsLooked = 64;
    const std::size_t units = std::min(bytes.size() / 2, kUnitsLooked);
    std::size_t ascii = 0;
    for (std::size_t u = 0; u < units; ++u)
        if (bytes[2 * u] != '\0' && bytes[2 * u + 1] == '\0')
            ++ascii;
    // A file of 0 or 1 byte has no whole unit and does not count as UTF-16LE. Of three units, two
    // ASCII ones are enough (4 >= 3), one is not (2 < 3).
    return units > 0 && 2 * ascii >= units;
}

void DecodeUtf16Le(std::string_view body, DecodedText& decoded)
{
    // Of 7 bytes the last goes to tail and the other 6 make three units, so the converter gets
    // whole units only.
    if (body.size() % 2 != 0) {
        decoded.tail = std::string(body.substr(body.size() - 1));
        body.remove_suffix(1);
    }
    decoded.text = Utf16LeToUtf8(body);
}

} // namespace

DecodedText DecodeFileBytes(std::string_view bytes)
{
    DecodedText decoded;
    if (bytes.starts_with(kUtf16LeBom)) {
        decoded.encoding = TextEncoding::Utf16LeBom;
        DecodeUtf16Le(bytes.substr(kUtf16LeBom.size()), decoded);
    } else if (bytes.starts_with(kUtf8Bom)) {
        decoded.encoding = TextEncoding::Utf8Bom;
        decoded.text = std::string(bytes.substr(kUtf8Bom.size()));
    } else if (LooksLikeUtf16Le(bytes)) {
        decoded.encoding = TextEncoding::Utf16Le;
        DecodeUtf16Le(bytes, decoded);
    } else {
        decoded.text = std::string(bytes);
    }
    return decoded;
}

// Puts back what decoding took off: the mark in front and, for UTF-16, the odd byte at the very
// end, behind the text even if that has been edited since.
std::string EncodeFileBytes(const DecodedText& decoded)
{
    switch (decoded.encoding) {
    case TextEncoding::Utf16LeBom:
        return std::string(kUtf16LeBom) + Utf8ToUtf16Le(decoded.text) + decoded.tail;
    case TextEncoding::Utf16Le:
        return Utf8ToUtf16Le(decoded.text) + decoded.tail;
    case TextEncoding::Utf8Bom:
        return std::string(kUtf8Bom) + decoded.text;
    case TextEncoding::Utf8:
        break;
    }
    return decoded.text;
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (const char16_t unit : text)
        AppendUnitLe(bytes, unit);
    return Utf16LeToUtf8(bytes);
}

std::u16string Utf8ToUtf16(std::string_view text)
{
    const std::string bytes = Utf8ToUtf16Le(text);
    // The byte string has an even length, since it is built two bytes per unit, so the halving
    // drops nothing.
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t u = 0; u < units.size(); ++u)
        units[u] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * u])
                                         | static_cast<unsigned char>(bytes[2 * u + 1]) << 8);
    return units;
}

namespace {

bool IsSurrogate(int32_t cp) { return cp >= 0xD800 && cp < 0xE000; }

// Characters that change how a terminal shows what follows them, beyond the control
// characters: line and paragraph separators, direction embeddings, overrides, isolates.
bool RearrangesText(int32_t cp)
{
    return cp == 0x2028 || cp == 0x2029 || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

// Writes the lowest digits nibbles of value, highest first and zero-padded: 0x1B with 2 digits
// gives 1b, 0x85 with 4 gives 0085.
void AppendHex(std::string& out, const char* prefix, uint32_t value, int digits)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += prefix;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += kHex[(value >> shift) & 0xF];
}

} // namespace

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char c = NextUtf8(text, i);
        if (c.codePoint < 0 || IsSurrogate(c.codePoint))
            return false;
        i += c.length;
    }
    return true;
}

std::string EscapedForTerminal(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char c = NextUtf8(text, i);
        // A surrogate's three bytes are escaped one at a time, because its continuation bytes are
        // refused as starts in the next rounds: ED A0 80 becomes \xed\xa0\x80.
        if (c.codePoint < 0 || IsSurrogate(c.codePoint)) {
            AppendHex(out, "\\x", static_cast<unsigned char>(text[i]), 2);
            i += 1; // the next byte may start a well-formed character
            continue;
        }
        if (c.codePoint < 0x20 || c.codePoint == 0x7F)
            AppendHex(out, "\\x", static_cast<uint32_t>(c.codePoint), 2);
        else if ((c.codePoint >= 0x80 && c.codePoint < 0xA0) || RearrangesText(c.codePoint))
            AppendHex(out, "\\u", static_cast<uint32_t>(c.codePoint), 4);
        else if (c.codePoint == '\\')
            out += "\\\\";
        else
            out.append(text.substr(i, c.length));
        i += c.length;
    }
    return out;
}

// Stops at the first character that does not fit, even if a later one would. With maxUnits 2, an
// 'a' followed by U+1F600 gives just "a", since the second needs two units. The result points into
// utf8 and must not outlive its bytes.
std::string_view TruncateToUtf16Units(std::string_view utf8, std::size_t maxUnits)
{
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const Utf8Char c = NextUtf8(utf8, i);
        const std::size_t needed = c.codePoint >= 0x10000 ? 2 : 1;
        if (units + needed > maxUnits)
            break;
        units += needed;
        i += c.length;
    }
    return utf8.substr(0, i);
}
