// SPDX-License-Identifier: GPL-2.0-or-later
#include "seams/Seams.h"

namespace {
SteadyClock steadyClock;
Seams seams{nullptr, nullptr, nullptr, &steadyClock};
} // namespace

Seams& TheSeams() { return seams; }

// The four stores are separate: a concurrent reader may see some seams reset and others not yet.
void ResetSeams()
{
    seams.transport = nullptr;
    seams.mouseSettings = nullptr;
    seams.host = nullptr;
    seams.clock = &steadyClock;
}
