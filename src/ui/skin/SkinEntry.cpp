// SPDX-License-Identifier: GPL-2.0-or-later
// One value of a skin layout file (see SkinEntry.h).
#include "ui/skin/SkinEntry.h"

#include <algorithm>

#include "config/AtomicFile.h"
#include "config/ConfigStore.h"
#include "config/ProfileConfig.h"
#include "seams/Seams.h"
#include "ui/UserMessages.h"

namespace {

// First comma at or after 'from', or -1 when from lies outside the value or none follows.
std::ptrdiff_t CommaFrom(std::string_view value, std::ptrdiff_t from)
{
    if (from < 0 || from >= static_cast<std::ptrdiff_t>(value.size()))
        return -1;
    const std::size_t q = value.find(',', static_cast<std::size_t>(from));
    return q == std::string_view::npos ? -1 : static_cast<std::ptrdiff_t>(q);
}

} // namespace

// Six cuts from a moving position p. A search that finds no comma resets p to -1, so the
// next search starts over from the beginning: with 1..5 commas the fields cycle through
// the texts before each comma plus one empty field, and the text after the last comma
// is lost. Skins depend on these results, so they are kept exactly.
SkinEntryFields SplitSkinEntry(std::string_view value, bool* tooManyCommas)
{
    SkinEntryFields out;
    const auto commas = std::count(value.begin(), value.end(), ',');
    if (tooManyCommas)
        *tooManyCommas = commas > SKIN_ENTRY_MAX_COMMAS;
    if (commas == 0) {
        out.field[0] = std::string(value);
        return out;
    }
    std::ptrdiff_t p = -1;
    for (int i = 0; i < SKIN_ENTRY_MAX_COMMAS; ++i) {
        const std::ptrdiff_t q = CommaFrom(value, p + 1);
        if (q >= p + 1)
            out.field[i] = std::string(value.substr(static_cast<std::size_t>(p + 1), static_cast<std::size_t>(q - p - 1)));
        if (i == SKIN_ENTRY_MAX_COMMAS - 1)
            out.field[6] = q < 0 ? std::string(value) : std::string(value.substr(static_cast<std::size_t>(q + 1)));
        p = q;
    }
    return out;
}

int32_t SkinNumber(std::string_view field) { return ParseIniNumber(field); }

bool RequireSkinFile(const std::filesystem::path& file)
{
    if (IsReadableFile(file))
        return true;
    TellUser(FileMissingText(VER_SEL != 0));
    if (Host* host = TheSeams().host)
        host->ExitDriver();
    return false;
}

SkinEntryFields ReadSkinEntry(const IniSnapshot& layout, std::string_view section, int key)
{
    const std::string value = layout.Value(section, std::to_string(key), SKIN_ENTRY_BUFFER_CHARS);
    bool malformed = false;
    SkinEntryFields fields = SplitSkinEntry(value, &malformed);
    if (malformed)
        TellUser(LayoutValueMalformedText(VER_SEL != 0));
    return fields;
}
