// SPDX-License-Identifier: GPL-2.0-or-later
#include "config/IniFile.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "config/AtomicFile.h"
#include "config/IniDocument.h"
#include "config/IniSnapshot.h"
#include "config/SaveReports.h"
#include "config/SettingsWriteLock.h"
#include "config/TextEncoding.h"
#include "config/WriteGate.h"

namespace fs = std::filesystem;

namespace {

// The same file reached by different spellings of its path is one file.
fs::path CanonicalTarget(const fs::path& file)
{
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(file, ec);
    return ec ? fs::absolute(file, ec) : canonical;
}

// One mutex per file, so a read-modify-write of one thread never overwrites the key
// another thread has just written. Files are few (settings, macros, exports), so the
// table only grows by a handful of entries.
std::mutex& MutexFor(const fs::path& canonical)
{
    static std::mutex tableMutex;
    static std::map<fs::path, std::unique_ptr<std::mutex>> table;
    std::lock_guard lock(tableMutex);
    auto& entry = table[canonical];
    if (!entry)
        entry = std::make_unique<std::mutex>();
    return *entry;
}

std::atomic<std::uint64_t>& WriteCount()
{
    static std::atomic<std::uint64_t> count{0}; // only ever grows, so tests need no reset
    return count;
}

// Text taken for UTF-8 that holds NUL bytes is some other encoding (UTF-16 that did not
// look like it): a write would mix two encodings in one file, so the file is left alone,
// and the user hears of it once per file.
bool RefuseForeignEncoding(const fs::path& target, const DecodedText& decoded, std::string* reason)
{
    if (decoded.encoding != TextEncoding::Utf8 || decoded.text.find('\0') == std::string::npos)
        return false;
    const std::string why = target.string() + " holds NUL bytes but is not UTF-16LE text; it is left untouched";
    static std::mutex toldMutex;
    static std::set<fs::path> told;
    {
        std::lock_guard lock(toldMutex);
        if (told.insert(target).second)
            std::fprintf(stderr, "orbax: %s\n", why.c_str());
    }
    if (reason)
        *reason = why;
    return true;
}

} // namespace

std::uint64_t IniFileWrites()
{
    return WriteCount().load(std::memory_order_acquire);
}

std::string ReadIniString(const fs::path& file, std::string_view section, std::string_view key,
                          std::size_t bufferChars)
{
    return IniSnapshot::FromFile(file).Value(section, key, bufferChars);
}

namespace {

// One read-modify-write of the file under its lock; edit changes the document, or
// refuses the write (false, with its reason given).
template <class Edit>
bool EditIniFile(const fs::path& file, Edit edit, std::string* reason)
{
    // The end of the program waits for this whole read-modify-write, or refuses it.
    const FileWriteTicket ticket;
    if (!ticket.Admitted()) {
        if (reason)
            *reason = "the program is ending";
        return false;
    }
    const fs::path target = CanonicalTarget(file);
    std::lock_guard lock(MutexFor(target));
    // Other processes (a one-shot command, the running utility) read and write it too.
    const SettingsWriteLock shared(target);
    if (!shared.Admitted()) {
        ReportFailedSave(target, shared.Refusal());
        if (reason)
            *reason = shared.Refusal();
        return false;
    }

    // A missing file starts empty and is written as UTF-8 without a BOM.
    const std::optional<std::string> bytes = ReadWholeFile(target);
    std::error_code ec;
    std::string why;
    if (!bytes && fs::exists(target, ec)) {
        why = std::string("cannot read ").append(target.string());
        ReportFailedSave(target, why);
        if (reason)
            *reason = why;
        return false; // never replace a file we could not read: its keys would be lost
    }
    DecodedText decoded = DecodeFileBytes(bytes.value_or(std::string()));
    if (RefuseForeignEncoding(target, decoded, reason))
        return false;
    IniDocument document(decoded.text);
    if (!edit(document))
        return false;
    decoded.text = document.Text();
    const std::string newBytes = EncodeFileBytes(decoded);
    if (bytes && newBytes == *bytes)
        return true;
    if (!ReplaceFileAtomically(target, newBytes, &why)) {
        ReportFailedSave(target, why);
        if (reason)
            *reason = why;
        return false;
    }
    WriteCount().fetch_add(1, std::memory_order_release);
    ReportSavedFile(target);
    return true;
}

} // namespace

bool WriteIniStrings(const fs::path& file, std::string_view section, const IniValuesUnderLock& values,
                     std::string* reason)
{
    return EditIniFile(
        file,
        [&](IniDocument& document) {
            const std::vector<std::pair<std::string, std::string>> keyValues = values();
            for (const auto& [key, value] : keyValues) {
                if (const char* invalid = InvalidIniEntry(section, key, value)) {
                    if (reason)
                        *reason = invalid;
                    return false;
                }
            }
            for (const auto& [key, value] : keyValues)
                document.Set(section, key, value);
            return true;
        },
        reason);
}

bool WriteIniStrings(const fs::path& file, std::string_view section,
                     const std::vector<std::pair<std::string, std::string>>& keyValues,
                     std::string* reason)
{
    return WriteIniStrings(file, section, [&] { return keyValues; }, reason);
}

bool RemoveIniKey(const fs::path& file, std::string_view section, std::string_view key, std::string* reason)
{
    return EditIniFile(
        file,
        [&](IniDocument& document) {
            document.Remove(section, key);
            return true;
        },
        reason);
}

std::vector<std::pair<std::string, std::string>> ReadIniSection(const fs::path& file, std::string_view section)
{
    return IniSnapshot::FromFile(file).Entries(section);
}

bool WriteIniString(const fs::path& file, std::string_view section, std::string_view key,
                    std::string_view value, std::string* reason)
{
    return WriteIniStrings(file, section, {{std::string(key), std::string(value)}}, reason);
}
