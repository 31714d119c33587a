// SPDX-License-Identifier: GPL-2.0-or-later
#include "TestSkin.h"

#include <fstream>

namespace TestSkin {
namespace {

// Computes a made-up skin layout and writes it out as ini files for both languages. The area and
// placement functions are the single source: WriteLayoutFiles() formats their results, and a test
// can call the same functions to know what a loader should have read. Areas sit on a grid of
// CELL-sized squares filled row by row, so cell 0 is at the origin and cell COLUMNS starts the
// second row. Captions carry a kind letter, the index and a language mark, so a mixed-up entry
// shows in its text.
SkinArea Cell(int cell, std::string caption)
{
    return {(cell % COLUMNS) * CELL, (cell / COLUMNS) * CELL, CELL, CELL, std::move(caption)};
}

// Index 3 with prefix "M" gives "M3" in English and "中M3" in Chinese.
std::string Caption(const char* prefix, int index, bool english)
{
    return std::string(english ? "" : "中") + prefix + std::to_string(index);
}

// The inner braces hold edges, not sizes: x = 50 and w = 40 give a right edge of 90. All the
// controls share the row at 7 * CELL.
ControlPlacement Placement(int x, int w)
{
    const int y = 7 * CELL;
    return {x, y, w, CELL, {x, y, x + w, y + CELL}};
}

// WarningArea(0, true), for example, becomes "a,10,40,40,15,W0,".
std::string Entry(const SkinArea& a)
{
    return "a," + std::to_string(a.x) + "," + std::to_string(a.y) + "," + std::to_string(a.width) + ","
           + std::to_string(a.height) + "," + a.caption + ",";
}

// Only position and size are written; the edges follow from them.
std::string PlacementEntry(const ControlPlacement& p)
{
    return Entry({p.x, p.y, p.width, p.height, "ctl"});
}

template <typename AreaFn>
void WriteAreas(std::ofstream& out, int count, AreaFn area)
{
    out << "[BUTTONPOS]\n";
    for (int i = 0; i < count; ++i)
        out << i << "=" << Entry(area(i)) << "\n";
}

} // namespace

SkinArea MainArea(int index, bool english)
{
    // Index 120 is the last with a place. Higher ones give an empty area, yet WriteAreas() still
    // writes a line for each index below its count.
    if (index > 120)
        return {};
    return Cell(index, Caption("M", index, english));
}

// Shifted down one row, so an index has a different position here than in MainArea(). Advanced and
// colour areas share positions and differ by caption.
SkinArea AdvancedArea(int index, bool english) { return Cell(COLUMNS + index, Caption("A", index, english)); }
SkinArea ColorArea(int index, bool english) { return Cell(COLUMNS + index, Caption("C", index, english)); }

SkinArea WarningArea(int index, bool english)
{
    // Placed by hand, off the grid. The index is not checked and must be 0 to 2.
    static const SkinArea places[] = {{10, 40, 40, 15, {}}, {70, 40, 40, 15, {}}, {0, 5, 120, 20, {}}};
    SkinArea a = places[index];
    a.caption = Caption("W", index, english);
    return a;
}

// The four controls start 50 apart and are 40 wide, which leaves gaps of 10.
ControlPlacement RepeatEdit() { return Placement(0, 40); }
ControlPlacement NameEdit() { return Placement(50, 40); }
ControlPlacement MacroList() { return Placement(100, 40); }
ControlPlacement EventList() { return Placement(150, 40); }

std::string FunctionName(int code, bool english) { return (english ? "F" : "功能") + std::to_string(code); }

void WriteLayoutFiles(const std::filesystem::path& appFolder)
{
    for (bool english : {false, true}) {
        const auto dir = appFolder / "skins" / (english ? "INI_EN" : "INI_CN");
        std::filesystem::create_directories(dir);
        const std::string suffix = english ? "_en" : "";
        {
            // Each stream has its own block, so its file is flushed and closed before the next is
            // opened.
            std::ofstream out(dir / ("skin_main" + suffix + ".ini"));
            WriteAreas(out, MAIN_AREA_COUNT, [&](int i) { return MainArea(i, english); });
            out << "[FUN_STRING]\n";
            // Codes start at 1; no name is written for code 0.
            for (int code = 1; code < FUNCTION_NAME_COUNT; ++code)
                out << code << "=" << FunctionName(code, english) << "\n";
        }
        {
            std::ofstream out(dir / ("skin_advance" + suffix + ".ini"));
            WriteAreas(out, ADVANCED_AREA_COUNT, [&](int i) { return AdvancedArea(i, english); });
            out << "[EDIT]\n3=" << PlacementEntry(RepeatEdit()) << "\n4=" << PlacementEntry(NameEdit()) << "\n";
            out << "[MACRODISPLAY]\n1=" << PlacementEntry(MacroList()) << "\n2=" << PlacementEntry(EventList()) << "\n";
        }
        {
            std::ofstream out(dir / ("skin_color" + suffix + ".ini"));
            WriteAreas(out, COLOR_AREA_COUNT, [&](int i) { return ColorArea(i, english); });
        }
        {
            std::ofstream out(dir / (english ? "LBWarning_en.ini" : "LBWarning.ini"));
            WriteAreas(out, WARNING_AREA_COUNT, [&](int i) { return WarningArea(i, english); });
        }
    }
}

} // namespace TestSkin
