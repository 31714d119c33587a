// SPDX-License-Identifier: GPL-2.0-or-later
// UnreadableFile: a file that exists but cannot be read, even when the tests run as
// root. The file gets mode 000 and the check runs on a thread of its own that has given
// up the capabilities which let root read any file (capabilities are per thread on
// Linux, so the rest of the test program keeps them).
#pragma once

#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace UnreadableFile {

inline void MakeUnreadable(const std::filesystem::path& file)
{
    std::filesystem::permissions(file, std::filesystem::perms::none);
}

// Runs check on a thread without read override. Returns false, without running check,
// when the file can still be opened there (a file system that ignores modes): the
// caller skips.
template <class Check>
bool RunWhereUnreadable(const std::filesystem::path& file, Check&& check)
{
    bool unreadable = false;
    std::thread worker([&] {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct caps[_LINUX_CAPABILITY_U32S_3] = {};
        if (::syscall(SYS_capget, &header, caps) == 0) {
            caps[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
            ::syscall(SYS_capset, &header, caps);
        }
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        unreadable = fd < 0;
        if (fd >= 0)
            ::close(fd);
        if (unreadable)
            check();
    });
    worker.join();
    return unreadable;
}

} // namespace UnreadableFile
