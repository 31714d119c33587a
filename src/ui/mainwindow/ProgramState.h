// SPDX-License-Identifier: GPL-2.0-or-later
// All of the program's state back to what a fresh start has: every table, flag and
// setting of the core, the seams emptied and no app folder. For test fixtures and
// benchmarks, which start each case from here.
#pragma once

void ResetProgramState();
