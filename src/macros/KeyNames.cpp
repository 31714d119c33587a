// SPDX-License-Identifier: GPL-2.0-or-later
#include "macros/KeyNames.h"

#include "config/ConfigStore.h"
#include "macros/MacroSlot.h"

namespace {

// Turns event codes and delays into the lines of the event list and reads an edited delay back.
// UsageName computes names for the regular runs of codes and asks FixedName for the rest, and
// EventLineText puts the arrow in front. DelayLineText and ReadDelayLine are a pair: what the
// first writes, the second must be able to parse.
constexpr const char* NON_AVAILABLE = "NON-AVAILABLE";

// Returns null for a code without a name, which UsageName replaces with NON_AVAILABLE. The runs
// handled by arithmetic there are absent here, so a caller must not use this alone.
const char* FixedName(uint8_t code)
{
    switch (code) {
    case 39: return "0";
    case 40: return "RETURN";
    case 41: return "ESCAPE";
    case 42: return "BACK";
    case 43: return "TAB";
    case 44: return "SPACE";
    case 45: return "-";
    case 46: return "+";
    case 47: return "[{";
    case 48: return "]}";
    case 49: return "\\|";
    case 50: return "`~";
    case 51: return ";:";
    case 52: return " ' ";
    case 54: return ",";
    case 55: return ".";
    case 56: return "/?";
    case 57: return "CAPITAL";
    case 70: return "SNAPSHOT";
    case 71: return "SCROLL";
    case 72: return "PAUSE";
    case 73: return "INSERT";
    case 74: return "HOME";
    case 75: return "PRIOR";
    case 76: return "DELETE";
    case 77: return "END";
    case 78: return "NEXT";
    case 79: return "RIGHT";
    case 80: return "LEFT";
    case 81: return "DOWN";
    case 82: return "UP";
    case 83: return "NUMLOCK";
    case 84: return "DIVIDE";
    case 85: return "MULTIPLY";
    case 86: return "SUBTRACT";
    case 87: return "ADD";
    case 98: return "NUMPAD0";
    case 99: return "DECIMAL";
    case 101: return "APPS";
    case 116: return "EXECUTE";
    case 117: return "HELP";
    case 118: return "MENU";
    case 119: return "SELECT";
    case 156: return "CLEAR";
    case 159: return "SEPARATOR";
    case 224: return "LCONTROL";
    case 225: return "LSHIFT";
    case 226: return "LMENU";
    case 227: return "LWIN";
    case 228: return "RCONTROL";
    case 229: return "RSHIFT";
    case 230: return "RMENU";
    case 231: return "RWIN";
    case 240: return "L-KEY";
    case 241: return "R-KEY";
    case 242: return "M-KEY";
    default: return nullptr;
    }
}

} // namespace

std::string UsageName(uint8_t code)
{
    // Code 4 plus 61 is 65, the letter A, and 29 gives Z.
    if (code >= 4 && code <= 29)
        return std::string(1, static_cast<char>(code + 61)); // 'A'..'Z'
    // Digits 1 to 9 only: 0 has code 39, after 9, and so sits in FixedName.
    if (code >= 30 && code <= 38)
        return std::to_string(code - 29);
    if (code >= 58 && code <= 69)
        return "F" + std::to_string(code - 57);
    // F13 to F24 are a separate run from F1 to F12: 104 - 91 is 13.
    if (code >= 104 && code <= 115)
        return "F" + std::to_string(code - 91);
    // 89 gives NUMPAD1 and 97 NUMPAD9; NUMPAD0 follows at 98, out of sequence, as a fixed name.
    if (code >= 89 && code <= 97)
        return "NUMPAD" + std::to_string(code - 88);
    const char* name = FixedName(code);
    return name ? name : NON_AVAILABLE;
}

std::string EventLineText(uint8_t code, uint8_t type)
{
    switch (type) {
    case MACRO_EVENT_DOWN: return "[\u2193]" + UsageName(code);
    case MACRO_EVENT_UP: return "[\u2191]" + UsageName(code);
    default: return UsageName(code);
    }
}

std::string DelayLineText(uint16_t delayMs) { return "    " + std::to_string(delayMs) + "ms"; }

int32_t ReadDelayLine(std::string_view text)
{
    // Cutting at the unit leaves "    120" of "    120ms", which parses as 120. A user who deleted
    // the unit and left "75" still gets 75.
    const std::size_t ms = text.find("ms");
    return ParseIniNumber(ms == std::string_view::npos ? text : text.substr(0, ms));
}
