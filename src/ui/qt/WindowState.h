// The whole program's state back to a fresh start, the window's side included: the
// core's state, the skin geometry, the interface fonts and the decoded skin images.
// For test fixtures and benchmarks that paint or open windows.
#pragma once

void ResetWindowState();
