// SPDX-License-Identifier: GPL-2.0-or-later
// Starting the two worker threads that run for the life of the process.
#pragma once

// Clears the trigger and stop flags, then starts InputReportThread and
// MacroPlayerThread detached. Call once, early in the main window's initialisation,
// after the seams are installed. Later calls do nothing. The threads are never
// stopped; they end with the process.
void StartWorkerThreads();
