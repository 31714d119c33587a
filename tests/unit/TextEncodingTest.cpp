// SPDX-License-Identifier: GPL-2.0-or-later
// Which text counts as UTF-8 (application ids must be), and ids escaped for a terminal.
#include <gtest/gtest.h>

#include <string>

#include "config/TextEncoding.h"

namespace {

TEST(TextEncodingTest, IsValidUtf8_AcceptsWellFormedTextOnly)
{
    struct Case {
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"game.exe", true},
        {"steam_app_570", true},
        {"spiel\xC3\xA4", true},           // ä
        {"\xE6\xB8\xB8\xE6\x88\x8F", true}, // 游戏
        {"\xF0\x9F\x8E\xAE", true},         // U+1F3AE
        {"\x1B[31m", true},                 // control characters are UTF-8 too
        {"bad\xFF\xFEid", false},
        {"\x80", false},             // a continuation byte alone
        {"\xC3", false},             // cut off
        {"\xE6\xB8", false},         // cut off
        {"\xC0\xAF", false},         // overlong '/'
        {"\xE0\x80\xAF", false},     // overlong '/'
        {"\xED\xA0\x80", false},     // a surrogate
        {"\xF4\x90\x80\x80", false}, // past U+10FFFF
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidUtf8(c.text), c.valid) << EscapedForTerminal(c.text);
}

TEST(TextEncodingTest, EscapedForTerminal_NothingThatSteersTheTerminalGetsThrough)
{
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"game.exe", "game.exe"},
        {"spiel\xC3\xA4 \xE6\xB8\xB8", "spiel\xC3\xA4 \xE6\xB8\xB8"},
        {"\x1B]0;owned\x07x", "\\x1b]0;owned\\x07x"},      // OSC: window title
        {"a\tb\rc\nd\x7F", "a\\x09b\\x0dc\\x0ad\\x7f"},
        {"\xC2\x9B" "31m", "\\u009b31m"},                     // C1 CSI
        {"abc\xE2\x80\xAEgpj.exe", "abc\\u202egpj.exe"},     // right-to-left override
        {"line\xE2\x80\xA8two", "line\\u2028two"},
        {"bad\xFF\xFEid", "bad\\xff\\xfeid"},
        {"\xED\xA0\x80", "\\xed\\xa0\\x80"},                 // a surrogate, byte by byte
        {"\xC3" "A", "\\xc3A"},                              // a cut-off sequence keeps what follows
        {"C:\\x1b", "C:\\\\x1b"},                            // a backslash cannot fake an escape
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscapedForTerminal(c.text), c.shown) << c.shown;
}

} // namespace
