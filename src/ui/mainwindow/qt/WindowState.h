// SPDX-License-Identifier: GPL-2.0-or-later
// The whole program's state back to a fresh start, the window's side included: the
// core's state, the skin geometry, the interface fonts, the decoded skin images and the
// owner-drawn menus.
// For test fixtures and benchmarks that paint or open windows.
#pragma once

void ResetWindowState();
