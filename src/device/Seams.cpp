/*
 * Holds the process's single Seams object; by default only the clock is set.
 */
#include "device/Seams.h"

namespace {
SteadyClock steadyClock;
Seams seams{nullptr, nullptr, nullptr, &steadyClock};
} // namespace

Seams& TheSeams() { return seams; }

void ResetSeams() { seams = Seams{nullptr, nullptr, nullptr, &steadyClock}; }
