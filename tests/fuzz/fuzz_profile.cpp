// SPDX-License-Identifier: GPL-2.0-or-later
// A profile loaded from any config.ini is in range, saves, and loads back equal; the save
// touches only its own section.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "TempFolder.h"
#include "config/ConfigStore.h"
#include "config/IniSnapshot.h"
#include "config/ProfileConfig.h"
#include "config/TextEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int number = 1 + data[0] % 7; // the profiles the program saves
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    static TempFolder folder;
    const auto file = folder / "config.ini";
    TempFolder::Write(file, bytes);

    LoadProfile(file, number, false);
    const ProfileConfig loaded = SnapshotRecord();
    const IniSnapshot before(DecodeFileBytes(bytes).text);
    SaveProfile(file, number);
    LoadProfile(file, number, false);
    FUZZ_CHECK(SnapshotRecord() == loaded);

    // Other sections read as before.
    const IniSnapshot after = IniSnapshot::FromFile(file);
    const int other = number % 7 + 1;
    for (const char* key : {"K0", "DPI_LEVEL", "CurConfig"}) {
        FUZZ_CHECK(after.Value(ProfileSectionName(other, false), key, 20) == before.Value(ProfileSectionName(other, false), key, 20));
        FUZZ_CHECK(after.Value("Init", key, 20) == before.Value("Init", key, 20));
    }
    // A second save of the same profile changes nothing.
    const std::string saved = TempFolder::Read(file);
    SaveProfile(file, number);
    FUZZ_CHECK(TempFolder::Read(file) == saved);
    return 0;
}
