// SPDX-License-Identifier: GPL-2.0-or-later
#include "config/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void SetReason(std::string* reason, std::string text)
{
    if (reason)
        *reason = std::move(text);
}

// What failed, on which file, and the system's reason.
std::string Failure(const char* what, const fs::path& file)
{
    return std::string(what).append(file.string()).append(": ").append(std::strerror(errno));
}

// Writes all bytes to fd and flushes them to the disk.
bool WriteAllAndSync(int fd, std::string_view bytes)
{
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0;
}

// The old file's permissions (a user may have made it read-only for others); a new file
// keeps what it was created with: rw-r--r-- less the umask.
std::optional<mode_t> OldMode(const fs::path& file)
{
    struct stat old {};
    if (::stat(file.c_str(), &old) != 0)
        return std::nullopt;
    return old.st_mode & 07777;
}

bool KeepMode(int fd, std::optional<mode_t> mode) { return !mode || ::fchmod(fd, *mode) == 0; }

// Linux: the new text goes into an unnamed file in the target's folder, which gets the
// temporary name only once it is complete and on disk, so a crash while writing leaves
// nothing behind. False (and nothing named) when the file system or /proc cannot do it.
bool WriteUnnamedThenLink(const fs::path& temp, std::string_view bytes, std::optional<mode_t> mode)
{
    const fs::path folder = temp.parent_path().empty() ? fs::path(".") : temp.parent_path();
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const bool ok = WriteAllAndSync(fd, bytes) && KeepMode(fd, mode)
                    && ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0;
    ::close(fd);
    return ok;
}

// Elsewhere: a named temporary file, removed again when the write fails.
bool WriteNamed(const fs::path& temp, std::string_view bytes, std::optional<mode_t> mode, std::string* reason)
{
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetReason(reason, Failure("cannot create ", temp));
        return false;
    }
    bool ok = WriteAllAndSync(fd, bytes) && KeepMode(fd, mode);
    if (!ok)
        SetReason(reason, Failure("cannot write ", temp));
    if (::close(fd) != 0 && ok) {
        SetReason(reason, Failure("cannot write ", temp));
        ok = false;
    }
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

constexpr std::string_view TEMP_MARK = ".tmp";

fs::path TemporaryNameBeside(const fs::path& file)
{
    static std::atomic<unsigned> counter{0};
    return file.parent_path()
           / (file.filename().string().append(TEMP_MARK) + std::to_string(::getpid()) + "-"
              + std::to_string(counter.fetch_add(1)));
}

// The process id in "<pid>-<n>", or 0 when rest is not of that form.
pid_t TemporaryOwner(std::string_view rest)
{
    const char* end = rest.data() + rest.size();
    pid_t pid = 0;
    const auto [afterPid, pidError] = std::from_chars(rest.data(), end, pid);
    if (pidError != std::errc() || pid <= 0 || afterPid == end || *afterPid != '-')
        return 0;
    unsigned number = 0;
    const auto [afterNumber, numberError] = std::from_chars(afterPid + 1, end, number);
    return numberError == std::errc() && afterNumber == end ? pid : 0;
}

} // namespace

bool IsReadableFile(const fs::path& file)
{
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return false;
    // Opening is the only sure test: permissions, ACLs and capabilities all have a say.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

std::optional<std::string> ReadWholeFile(const fs::path& file)
{
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

namespace {

// Writes bytes into a new temporary beside file and hands it to place(temp); the
// temporary is gone afterwards whatever happened.
template <typename Place>
bool WriteBeside(const fs::path& file, std::string_view bytes, std::optional<mode_t> mode, std::string* reason,
                 Place place)
{
    const fs::path temp = TemporaryNameBeside(file);
    if (!WriteUnnamedThenLink(temp, bytes, mode) && !WriteNamed(temp, bytes, mode, reason))
        return false;
    const bool placed = place(temp);
    std::error_code ec;
    fs::remove(temp, ec); // gone already when it took the file's place
    return placed;
}

bool IsReadOnly(const fs::path& file)
{
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 &&
           ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(file.c_str(), W_OK) != 0);
}

} // namespace

bool ReplaceFileAtomically(const fs::path& given, std::string_view bytes, std::string* reason)
{
    std::error_code ec;
    fs::path file = given;
    if (fs::is_symlink(given, ec)) {
        if (!fs::exists(given, ec)) {
            SetReason(reason, given.string() + " is a symbolic link to nothing (" +
                                  fs::read_symlink(given, ec).string() + ")");
            return false;
        }
        file = fs::canonical(given, ec);
        if (ec) {
            SetReason(reason, "cannot follow " + given.string() + ": " + ec.message());
            return false;
        }
    }
    if (fs::exists(file, ec) && !fs::is_regular_file(file, ec)) {
        SetReason(reason, file.string() + " is not a regular file");
        return false;
    }
    if (IsReadOnly(file)) {
        SetReason(reason, file.string() + " is read-only");
        return false;
    }
    return WriteBeside(file, bytes, OldMode(file), reason, [&](const fs::path& temp) {
        if (::rename(temp.c_str(), file.c_str()) == 0)
            return true;
        SetReason(reason, Failure("cannot replace ", file));
        return false;
    });
}

bool CreateFileAtomically(const fs::path& file, std::string_view bytes, std::string* reason)
{
    return WriteBeside(file, bytes, std::nullopt, reason, [&](const fs::path& temp) {
        // A link never replaces what is there: a file that appeared meanwhile stays.
        if (::link(temp.c_str(), file.c_str()) == 0)
            return true;
        SetReason(reason, Failure("cannot create ", file));
        return false;
    });
}

void RemoveStaleTemporaries(const fs::path& file)
{
    const std::string prefix = file.filename().string().append(TEMP_MARK);
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || !entry.is_regular_file(ec))
            continue;
        const pid_t owner = TemporaryOwner(std::string_view(name).substr(prefix.size()));
        // A temporary of a live process may be about to take the file's place.
        if (owner > 0 && owner != ::getpid() && ::kill(owner, 0) != 0 && errno == ESRCH)
            fs::remove(entry.path(), ec);
    }
}
