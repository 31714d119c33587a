#include "config/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fcntl.h>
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

// The one place that needs the OS: write the bytes to a new file and flush them to the
// disk before it takes the old file's place.
bool WriteAndSync(const fs::path& file, std::string_view bytes, std::string* reason)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetReason(reason, Failure("cannot create ", file));
        return false;
    }
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    bool ok = true;
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok) {
            data += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    ok = ok && ::fsync(fd) == 0;
    if (!ok)
        SetReason(reason, Failure("cannot write ", file));
    if (::close(fd) != 0 && ok) {
        SetReason(reason, Failure("cannot write ", file));
        ok = false;
    }
    return ok;
}

fs::path TemporaryNameBeside(const fs::path& file)
{
    static std::atomic<unsigned> counter{0};
    return file.parent_path()
           / (file.filename().string() + ".tmp" + std::to_string(::getpid()) + "-"
              + std::to_string(counter.fetch_add(1)));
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

bool ReplaceFileAtomically(const fs::path& file, std::string_view bytes, std::string* reason)
{
    std::error_code ec;
    if (fs::exists(file, ec) && !fs::is_regular_file(file, ec)) {
        SetReason(reason, file.string() + " is not a regular file");
        return false;
    }
    const fs::path temp = TemporaryNameBeside(file);
    if (!WriteAndSync(temp, bytes, reason)) {
        fs::remove(temp, ec);
        return false;
    }
    // Keep the old file's permissions (a user may have made it read-only for others).
    const fs::file_status old = fs::status(file, ec);
    if (!ec && fs::exists(old))
        fs::permissions(temp, old.permissions(), ec);
    fs::rename(temp, file, ec);
    if (ec) {
        SetReason(reason, std::string("cannot replace ").append(file.string()).append(": ").append(ec.message()));
        fs::remove(temp, ec);
        return false;
    }
    return true;
}
