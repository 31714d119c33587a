// SPDX-License-Identifier: GPL-2.0-or-later
// Context switches of every thread of a process (see ContextSwitches.h).
#include "ContextSwitches.h"

#include <filesystem>
#include <fstream>
#include <string>

// Adds up the per-thread counters under /proc; they run from each thread's start, so activity over
// an interval is the difference between two calls.
long ProcessContextSwitches(long pid)
{
    long total = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
        std::ifstream status(task.path() / "status");
        std::string line;
        // A status file that cannot be opened yields no lines and adds nothing.
        while (std::getline(status, line))
            if (line.starts_with("voluntary_ctxt_switches:") || line.starts_with("nonvoluntary_ctxt_switches:"))
                total += std::stol(line.substr(line.find(':') + 1));
    }
    return total;
}
