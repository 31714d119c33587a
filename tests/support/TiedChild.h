// SPDX-License-Identifier: GPL-2.0-or-later
// StartTiedChild: starts a helper program of a test (a bus, an X server) that ends with
// the test program, even when the test dies. A helper left behind would keep the test's
// output open, and whoever reads it (ctest) would wait for it until its time-out.
#pragma once

#include <sys/types.h>

#include <functional>

// argv[0] is looked up in PATH. prepare runs in the child before the program starts (file
// descriptors only: dup2, open, close). The pid, or -1 with errno set when the program
// could not be started at all (not found, not executable).
pid_t StartTiedChild(char* const argv[], char* const envp[], const std::function<void()>& prepare = {});
