// SPDX-License-Identifier: GPL-2.0-or-later
// TextEncoding: the encodings an INI file may come in (UTF-8 with or without BOM,
// UTF-16LE with or without BOM), converted losslessly to and from the UTF-8 the engine
// works on. A file is always written back in the encoding it was read in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

enum class TextEncoding { Utf8, Utf8Bom, Utf16LeBom, Utf16Le };

struct DecodedText {
    TextEncoding encoding = TextEncoding::Utf8;
    std::string text; // UTF-8; lone surrogates of a UTF-16 file kept as 3-byte sequences
    std::string tail; // an odd last byte of a UTF-16 file, kept so a rewrite loses nothing
};

// Without a BOM, a file is UTF-16LE when NUL bytes sit at the odd offsets of its first
// characters (ASCII in UTF-16LE): UTF-8 text holds no NUL bytes.
DecodedText DecodeFileBytes(std::string_view bytes);
std::string EncodeFileBytes(const DecodedText& decoded);

// UTF-16 text (a macro name) as UTF-8; lone surrogates kept as 3-byte sequences.
std::string Utf16ToUtf8(std::u16string_view text);

// UTF-8 text as UTF-16; a byte that is not valid UTF-8 becomes the unit of its value.
std::u16string Utf8ToUtf16(std::string_view text);

// True for well-formed UTF-8: no stray or cut-off bytes, overlong forms, surrogates or
// code points past U+10FFFF.
bool IsValidUtf8(std::string_view text);

// text made safe for one line of a terminal, and readable back without doubt: a control
// character (C0, DEL, C1) or a byte that is not UTF-8 becomes \xHH, a line separator or a
// direction override/isolate \uHHHH, a backslash \\; the rest stays as it is.
std::string EscapedForTerminal(std::string_view text);

// The longest prefix of utf8 that fits in maxUnits UTF-16 code units, never splitting
// a character. A byte that is not valid UTF-8 counts as one unit.
std::string_view TruncateToUtf16Units(std::string_view utf8, std::size_t maxUnits);
