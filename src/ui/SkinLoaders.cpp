// LoadMainSkin, LoadColorSkin, LoadAdvancedSkin and the warning window's areas.
#include <optional>
#include <span>

#include "ui/SkinEntry.h"
#include "ui/SkinLayout.h"

namespace {

// Fills the layout tables from four skin files, one loader per file, with LoadSkinLayout running
// them in turn. Each loader gets its file's path, requires the file and reads entries by section
// and numeric key, returning false at the first missing one. Main, colour and advanced areas go
// into the SkinTables passed in, while function names, control placements and the warning areas go
// into globals. Nothing is rolled back, so after false the tables can mix new and old values.
constexpr std::string_view SECTION_AREAS = "BUTTONPOS";
constexpr std::string_view SECTION_FUNCTIONS = "FUN_STRING";
constexpr std::string_view SECTION_EDITS = "EDIT";
constexpr std::string_view SECTION_LISTS = "MACRODISPLAY";
constexpr int EDIT_KEY_REPEAT = 3;
constexpr int EDIT_KEY_NAME = 4;
constexpr int LIST_KEY_MACROS = 1;
constexpr int LIST_KEY_EVENTS = 2;

// BUTTONPOS keys 0..size-1: fields 1..4 the rectangle, field 5 the caption.
bool ReadAreas(const std::filesystem::path& file, std::span<SkinArea> table)
{
    // The table's size decides which keys must exist: three rows need keys 0, 1 and 2, and a gap
    // at key 1 leaves only row 0 replaced.
    for (std::size_t key = 0; key < table.size(); ++key) {
        const auto entry = ReadSkinEntry(file, SECTION_AREAS, static_cast<int>(key));
        if (!entry)
            return false;
        const auto& f = entry->field;
        table[key] = {SkinNumber(f[1]), SkinNumber(f[2]), SkinNumber(f[3]), SkinNumber(f[4]), f[5]};
    }
    return true;
}

// The four numbers only; the rectangle form is made once all four placements are read.
bool ReadPlacement(const std::filesystem::path& file, std::string_view section, int key, ControlPlacement& out)
{
    const auto entry = ReadSkinEntry(file, section, key);
    if (!entry)
        return false;
    const auto& f = entry->field;
    out.x = SkinNumber(f[1]);
    out.y = SkinNumber(f[2]);
    out.width = SkinNumber(f[3]);
    out.height = SkinNumber(f[4]);
    return true;
}

// Borrows SkinArea's own conversion through a temporary with an empty caption.
void ComputeRect(ControlPlacement& p) { p.rc = SkinArea{p.x, p.y, p.width, p.height, {}}.Rect(); }

} // namespace

bool LoadMainSkin(SkinTables& tables)
{
    const auto file = SkinLayoutPath(SkinLayoutFile::Main);
    if (!RequireSkinFile(file) || !ReadAreas(file, tables.m_MainAreas))
        return false;
    // Starts at 1, so entry 0 of g_strFunctionName keeps what it had.
    for (int key = 1; key < FUNCTION_NAME_COUNT; ++key) {
        const auto entry = ReadSkinEntry(file, SECTION_FUNCTIONS, key);
        if (!entry)
            return false;
        g_strFunctionName[key] = entry->field[0];
    }
    return true;
}

bool LoadColorSkin(SkinTables& tables)
{
    const auto file = SkinLayoutPath(SkinLayoutFile::Color);
    return RequireSkinFile(file) && ReadAreas(file, tables.m_ColorAreas);
}

bool LoadAdvancedSkin(SkinTables& tables)
{
    const auto file = SkinLayoutPath(SkinLayoutFile::Advanced);
    if (!RequireSkinFile(file) || !ReadAreas(file, tables.m_AdvancedAreas))
        return false;
    if (!ReadPlacement(file, SECTION_EDITS, EDIT_KEY_REPEAT, g_rcRepeatEdit)
        || !ReadPlacement(file, SECTION_EDITS, EDIT_KEY_NAME, g_rcNameEdit)
        || !ReadPlacement(file, SECTION_LISTS, LIST_KEY_MACROS, g_rcMacroList)
        || !ReadPlacement(file, SECTION_LISTS, LIST_KEY_EVENTS, g_rcEventList))
        return false;
    // A failed read above returns before this, leaving all four rc members as they were even if
    // some of the numbers have changed.
    for (ControlPlacement* p : {&g_rcRepeatEdit, &g_rcNameEdit, &g_rcMacroList, &g_rcEventList})
        ComputeRect(*p);
    return true;
}

bool LoadWarningSkin()
{
    const auto file = SkinLayoutPath(SkinLayoutFile::Warning);
    return RequireSkinFile(file) && ReadAreas(file, g_WarningAreas);
}

bool LoadSkinLayout(SkinTables& tables)
{
    // The first failure ends the chain, so the files after it are not read.
    return LoadMainSkin(tables) && LoadColorSkin(tables) && LoadAdvancedSkin(tables) && LoadWarningSkin();
}
