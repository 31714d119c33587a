// SPDX-License-Identifier: GPL-2.0-or-later
// LoadMainSkin, LoadColorSkin, LoadAdvancedSkin and the warning window's areas.
#include <optional>
#include <span>

#include "ui/skin/SkinEntry.h"
#include "ui/skin/SkinLayout.h"

namespace {

constexpr std::string_view SECTION_AREAS = "BUTTONPOS";
constexpr std::string_view SECTION_FUNCTIONS = "FUN_STRING";
constexpr std::string_view SECTION_EDITS = "EDIT";
constexpr std::string_view SECTION_LISTS = "MACRODISPLAY";
constexpr int EDIT_KEY_REPEAT = 3;
constexpr int EDIT_KEY_NAME = 4;
constexpr int LIST_KEY_MACROS = 1;
constexpr int LIST_KEY_EVENTS = 2;

// BUTTONPOS keys 0..size-1: fields 1..4 the rectangle, field 5 the caption.
void ReadAreas(const IniSnapshot& layout, std::span<SkinArea> table)
{
    // The table's own size sets the key range, so a changed area count also changes which keys are
    // read.
    for (std::size_t key = 0; key < table.size(); ++key) {
        const auto f = ReadSkinEntry(layout, SECTION_AREAS, static_cast<int>(key)).field;
        // The whole area is replaced, so no caption of an earlier load survives. The caption needs
        // a comma after it: "a,10,20,30,40,OK," puts OK in field 5, while without the last comma
        // SplitSkinEntry leaves field 5 empty. A number field without digits becomes 0, and an
        // area of width or height 0 is never hit.
        table[key] = {SkinNumber(f[1]), SkinNumber(f[2]), SkinNumber(f[3]), SkinNumber(f[4]), f[5]};
    }
}

// The four numbers only; the rectangle form is made once all four placements are read.
void ReadPlacement(const IniSnapshot& layout, std::string_view section, int key, ControlPlacement& out)
{
    // rc is left alone here and still holds the previous load's rectangle until ComputeRect runs.
    const auto f = ReadSkinEntry(layout, section, key).field;
    out.x = SkinNumber(f[1]);
    out.y = SkinNumber(f[2]);
    out.width = SkinNumber(f[3]);
    out.height = SkinNumber(f[4]);
}

// The layout file read once, or nullopt after RequireSkinFile's message and end.
std::optional<IniSnapshot> OpenLayout(SkinLayoutFile which)
{
    // The file is checked before it is read, and callers return on nullopt before writing, so a
    // missing file leaves that loader's tables as they were.
    const auto file = SkinLayoutPath(which);
    if (!RequireSkinFile(file))
        return std::nullopt;
    return IniSnapshot::FromFile(file);
}

// Borrows SkinArea::Rect so that controls and areas share one edge rule: x 10 and width 30 give
// right 40, which is already outside.
void ComputeRect(ControlPlacement& p) { p.rc = SkinArea{p.x, p.y, p.width, p.height, {}}.Rect(); }

} // namespace

bool LoadMainSkin(SkinTables& tables)
{
    const auto layout = OpenLayout(SkinLayoutFile::Main);
    if (!layout)
        return false;
    ReadAreas(*layout, tables.m_MainAreas);
    // Starts at 1 because entry 0 has no key. A value without commas lands whole in field 0, so a
    // plain name is enough.
    for (int key = 1; key < FUNCTION_NAME_COUNT; ++key)
        g_strFunctionName[key] = ReadSkinEntry(*layout, SECTION_FUNCTIONS, key).field[0];
    return true;
}

bool LoadColorSkin(SkinTables& tables)
{
    const auto layout = OpenLayout(SkinLayoutFile::Color);
    if (!layout)
        return false;
    ReadAreas(*layout, tables.m_ColorAreas);
    return true;
}

bool LoadAdvancedSkin(SkinTables& tables)
{
    const auto layout = OpenLayout(SkinLayoutFile::Advanced);
    if (!layout)
        return false;
    ReadAreas(*layout, tables.m_AdvancedAreas);
    ReadPlacement(*layout, SECTION_EDITS, EDIT_KEY_REPEAT, g_rcRepeatEdit);
    ReadPlacement(*layout, SECTION_EDITS, EDIT_KEY_NAME, g_rcNameEdit);
    ReadPlacement(*layout, SECTION_LISTS, LIST_KEY_MACROS, g_rcMacroList);
    ReadPlacement(*layout, SECTION_LISTS, LIST_KEY_EVENTS, g_rcEventList);
    // Must follow all four reads, since it derives each rc from the numbers just stored.
    for (ControlPlacement* p : {&g_rcRepeatEdit, &g_rcNameEdit, &g_rcMacroList, &g_rcEventList})
        ComputeRect(*p);
    return true;
}

bool LoadWarningSkin()
{
    const auto layout = OpenLayout(SkinLayoutFile::Warning);
    if (!layout)
        return false;
    ReadAreas(*layout, g_WarningAreas);
    return true;
}

bool LoadSkinLayout(SkinTables& tables)
{
    // The && chain stops at the first missing file. Tables filled by the loaders before it keep
    // their new contents, so false can leave old and new layouts mixed.
    return LoadMainSkin(tables) && LoadColorSkin(tables) && LoadAdvancedSkin(tables) && LoadWarningSkin();
}
