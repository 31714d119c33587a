// SPDX-License-Identifier: GPL-2.0-or-later
// Any text as every layout file: the loaders read it without leaving their tables, a
// value is cut to its 259 characters, and the fields of any value split into seven
// whose texts all come from the value.
#include <cstdint>
#include <string>

#include "config/AppPaths.h"
#include "config/ProfileConfig.h"
#include "config/TextEncoding.h"
#include "FuzzCheck.h"
#include "TempFolder.h"
#include "ui/skin/SkinEntry.h"
#include "ui/skin/SkinLayout.h"

namespace {

struct LayoutFolder {
    TempFolder folder;
    LayoutFolder()
    {
        std::filesystem::create_directories(folder / "skins" / "INI_EN");
        SetAppFolder(folder.Path());
        VER_SEL = 1;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    bool tooMany = false;
    const SkinEntryFields fields = SplitSkinEntry(bytes, &tooMany);
    for (const std::string& field : fields.field)
        FUZZ_CHECK(field.empty() || bytes.find(field) != std::string::npos);

    static LayoutFolder layout;
    for (const SkinLayoutFile which : {SkinLayoutFile::Main, SkinLayoutFile::Color, SkinLayoutFile::Advanced,
                                       SkinLayoutFile::Warning})
        TempFolder::Write(SkinLayoutPath(which), bytes);
    static SkinTables tables;
    FUZZ_CHECK(LoadSkinLayout(tables));
    for (const SkinArea& area : tables.m_MainAreas)
        FUZZ_CHECK(Utf8ToUtf16(area.caption).size() < SKIN_ENTRY_BUFFER_CHARS);
    const IniSnapshot snapshot(DecodeFileBytes(bytes).text);
    for (int key = 0; key < 4; ++key)
        FUZZ_CHECK(Utf8ToUtf16(snapshot.Value("BUTTONPOS", std::to_string(key), SKIN_ENTRY_BUFFER_CHARS)).size()
                   < SKIN_ENTRY_BUFFER_CHARS);
    return 0;
}
