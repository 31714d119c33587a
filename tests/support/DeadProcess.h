// SPDX-License-Identifier: GPL-2.0-or-later
// DeadProcessId: the id of a process that has ended and been reaped, as a crashed run
// of the program leaves in the names of its temporary files.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

inline pid_t DeadProcessId()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}
