// SPDX-License-Identifier: GPL-2.0-or-later
// A profile in readable form (see ProfileText.h).
#include "ui/profiles/ProfileText.h"

#include <sstream>

#include "config/FunctionCodes.h"
#include "config/TextEncoding.h"
#include "macros/MacroEdit.h"

namespace {

std::string FunctionName(int32_t code)
{
    // User macros are tested first, and their index is the distance from the first macro code:
    // FUNC_USER_MACRO_FIRST + 2 names macro 2.
    if (code >= FUNC_USER_MACRO_FIRST && code <= FUNC_USER_MACRO_LAST)
        return "macro \"" + Utf16ToUtf8(MacroName(code - FUNC_USER_MACRO_FIRST)) + "\"";
    // The range is checked before the table is indexed. Code 0 is left out on purpose of the test,
    // so it reads "none" like an unnamed or unknown code.
    if (code > 0 && code < FUNCTION_NAME_COUNT && !g_strFunctionName[code].empty())
        return g_strFunctionName[code];
    return "none";
}

std::string LightingName(int status, const SkinTables& skin)
{
    // A mode outside the table, or one without a caption in the layout, is still reported by its
    // number, as in "mode 7".
    if (status >= 0 && status < COLOR_LED_MODE_COUNT && !skin.m_ColorAreas[status].caption.empty())
        return skin.m_ColorAreas[status].caption;
    return "mode " + std::to_string(status);
}

// The main page's caption of the wheel setting (0 or 1).
std::string WheelMode(int status, const SkinTables& skin)
{
    // The sum may lie outside the table for a bad status; it serves as an index only after the
    // test below has found status to be 0 or 1.
    const int area = MAIN_WHEEL_STATUS_FIRST + status;
    if ((status == 0 || status == 1) && !skin.m_MainAreas[area].caption.empty())
        return skin.m_MainAreas[area].caption;
    return "setting " + std::to_string(status);
}

} // namespace

std::string DescribeProfile(int number, const ProfileConfig& c, const SkinTables& skin)
{
    std::ostringstream out;
    out << "Profile " << number << "\n";
    out << "Buttons:\n";
    // Slots count from 0 in the record and from 1 in the text. The raw code follows the name, so
    // two codes that both read "none" can still be told apart.
    for (int slot = 0; slot < BUTTON_COUNT; ++slot)
        out << "  " << slot + 1 << "  " << FunctionName(c.K[slot]) << " (" << c.K[slot] << ")\n";
    out << "DPI levels (current " << c.DPI_LEVEL + 1 << "):\n";
    // DPI_SET holds a step, not a DPI value: the step is turned into a code and the code into DPI.
    // Levels that are off are listed too, with a mark.
    for (int level = 0; level < DPI_LEVEL_COUNT; ++level)
        out << "  " << level + 1 << "  " << DpiForCode(DpiCodeForStep(c.DPI_SET[level])) << " DPI"
            << (c.DPI_SET_EN[level] ? "" : "  (off)") << "\n";
    out << "Lighting: " << LightingName(c.LED_STATUS, skin) << "\n";
    // The int{} makes the stream print a number even where the field is a character-sized integer.
    out << "Pointer speed: " << PointerSpeedForStep(c.DPI_SPEED) << " of 20 (step " << int{c.DPI_SPEED} << ")\n";
    out << "Wheel: " << WheelMode(c.WHEEL_STATUS, skin) << ", " << WheelLinesForStep(c.WHEEL_SPEED)
        << " lines per notch (step " << int{c.WHEEL_SPEED} << ")\n";
    out << "Fire time: " << c.FIRE_TIME << " ms\n";
    out << "Macro buttons: " << (c.MACRO_MODE2 ? "repeat while held" : "play on press") << "\n";
    return out.str();
}
