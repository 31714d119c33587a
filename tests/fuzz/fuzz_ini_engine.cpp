// SPDX-License-Identifier: GPL-2.0-or-later
// The INI engine on any file: decoding and re-encoding gives the same bytes, the
// document keeps every line, and a written key reads back while other keys keep theirs.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "TempFolder.h"
#include "config/IniDocument.h"
#include "config/IniFile.h"
#include "config/IniSnapshot.h"
#include "config/TextEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const DecodedText decoded = DecodeFileBytes(bytes);
    FUZZ_CHECK(EncodeFileBytes(decoded) == bytes);
    FUZZ_CHECK(IniDocument(decoded.text).Text() == decoded.text);

    static TempFolder folder;
    const auto file = folder / "config.ini";
    TempFolder::Write(file, bytes);
    const IniSnapshot before(decoded.text);
    // Keys a hand-edited file may hold, read before and after a write of another key.
    const char* const sections[] = {"Init", "Config1", "", "S"};
    const char* const keys[] = {"CurConfig", "K0", "Name", "K"};
    const std::string value = "v" + std::to_string(size);
    if (WriteIniString(file, "Config1", "Fuzz", value)) {
        FUZZ_CHECK(ReadIniString(file, "config1", "FUZZ", 256) == value);
        const IniSnapshot after = IniSnapshot::FromFile(file);
        for (const char* section : sections)
            for (const char* key : keys)
                FUZZ_CHECK(after.Value(section, key, 256) == before.Value(section, key, 256));
        // The same value again leaves the bytes alone.
        const std::string written = TempFolder::Read(file);
        FUZZ_CHECK(WriteIniString(file, "Config1", "Fuzz", value));
        FUZZ_CHECK(TempFolder::Read(file) == written);
    } else {
        FUZZ_CHECK(TempFolder::Read(file) == bytes); // a refused write leaves the file whole
    }
    // A read through a buffer of n characters holds at most n - 1 UTF-16 units.
    for (const std::size_t buffer : {1u, 2u, 5u, 260u})
        for (const char* key : keys)
            FUZZ_CHECK(Utf8ToUtf16(before.Value("S", key, buffer)).size() < buffer);
    return 0;
}
