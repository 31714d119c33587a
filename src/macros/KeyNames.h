// SPDX-License-Identifier: GPL-2.0-or-later
// The text of the macro page's event list: key names, event and delay lines, how line
// numbers map to events, and reading an edited delay line back. UTF-8 throughout.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Display name of an event code (keyboard usage or mouse code); "NON-AVAILABLE" for
// codes without a name.
std::string UsageName(uint8_t code);

// "[↓]" + name for a press, "[↑]" + name for a release, the bare name otherwise.
std::string EventLineText(uint8_t code, uint8_t type);
// "    120ms": four spaces, the delay, "ms".
std::string DelayLineText(uint16_t delayMs);

// A macro of n events shows 2n - 1 lines: event e at line 2e, the delay after event e
// at line 2e + 1. The delay of the last event is not shown.
inline int EventListLineCount(int eventCount) { return eventCount > 0 ? 2 * eventCount - 1 : 0; }
inline int EventLineOf(int event) { return 2 * event; }
inline int EventOfLine(int line) { return line / 2; }
inline bool IsDelayLine(int line) { return line % 2 == 1; }

// The number before the first "ms" (the whole text when it has none): leading blanks,
// an optional sign, then digits; 0 when there are none.
int32_t ReadDelayLine(std::string_view text);
