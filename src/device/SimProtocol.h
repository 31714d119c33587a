// SPDX-License-Identifier: GPL-2.0-or-later
// SimProtocol: the line protocol of the simulated mouse's control socket, as plain text
// functions so both ends (the utility and the console) and the tests share one reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A line from the control side, read.
struct SimCommand {
    enum class Kind { Nothing, Input, Unplug, Plug, Deny, Allow, Invalid };
    Kind kind = Kind::Nothing;
    std::vector<uint8_t> report; // Input: report ID first, zero-padded to the input length
    std::string error;           // Invalid: why, one line
};

// Reads "input <hex> ...", "press <code> [<value>]", "release <code>", "unplug",
// "plug", "deny" (opens fail as without access to the node), "allow"; an empty line is
// Nothing. Hex bytes are two digits, numbers decimal 0..255. A report
// longer than inputLength is Invalid. A trailing '\r' is ignored.
SimCommand ParseSimCommand(std::string_view line, std::size_t inputLength);

// "07 10 05 00" (upper case, one space between bytes).
std::string HexBytes(const uint8_t* data, std::size_t length);

// "feature <microseconds> <hex> ..." without the newline.
std::string FeatureLine(int64_t microseconds, const uint8_t* data, std::size_t length);

// Splits on runs of blanks.
std::vector<std::string_view> SplitWords(std::string_view line);
