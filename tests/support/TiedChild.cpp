// SPDX-License-Identifier: GPL-2.0-or-later
#include "TiedChild.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

// Forks a child, ties it to this process with a parent-death signal and replaces it with the
// program. The parent blocks on a close-on-exec pipe: end of file means the exec succeeded, while
// a whole int is the errno of the failed exec. Only then does it return the pid.
pid_t StartTiedChild(char* const argv[], char* const envp[], const std::function<void()>& prepare)
{
    // The child writes its errno here when the exec fails; a successful exec closes it.
    int status[2];
    if (::pipe2(status, O_CLOEXEC) != 0)
        return -1;
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(status[0]);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(127); // the test died before the tie was made
        if (prepare)
            prepare();
        ::execvpe(argv[0], argv, envp);
        const int error = errno;
        [[maybe_unused]] const ssize_t told = ::write(status[1], &error, sizeof error);
        ::_exit(127);
    }
    // Saved at once, because the close calls below may overwrite errno.
    const int forkError = errno;
    ::close(status[1]);
    if (child < 0) {
        ::close(status[0]);
        errno = forkError;
        return -1;
    }
    int execError = 0;
    ssize_t got = 0;
    do
        got = ::read(status[0], &execError, sizeof execError);
    while (got < 0 && errno == EINTR);
    ::close(status[0]);
    // The child has already given up, so it is reaped here and leaves no zombie behind.
    if (got == sizeof execError) {
        ::waitpid(child, nullptr, 0);
        errno = execError;
        return -1;
    }
    return child;
}
