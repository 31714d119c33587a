// SPDX-License-Identifier: GPL-2.0-or-later
// The system's font configuration (fontconfig: its XML files and font caches) takes a
// good part of a start to load. It is loaded on a thread of its own from the program's
// first moment, while the application object, the settings and the skin come up, and
// waited for before the first font is made, so that the window does not wait for it.
#pragma once

void StartFontConfigWarmUp();
// Returns once the configuration is loaded; at once when no warm-up was started.
void FinishFontConfigWarmUp();
