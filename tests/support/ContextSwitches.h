// SPDX-License-Identifier: GPL-2.0-or-later
// Wake-ups of another process, as the kernel counts them: the context switches of all its
// threads. For the tests and benchmarks that hold an idle utility to zero.
#pragma once

long ProcessContextSwitches(long pid);
