// SPDX-License-Identifier: GPL-2.0-or-later
// The interface language a user's first start takes from the desktop: the locale of
// messages as the C library finds it (LC_ALL, else LC_MESSAGES, else LANG; the first
// one set decides). Chinese for any "zh" locale, English for everything else.
#pragma once

// True for English, false for Chinese. Null or empty values count as not set.
bool DesktopWantsEnglish(const char* lcAll, const char* lcMessages, const char* lang);
// The same from this process's environment.
bool SessionWantsEnglish();
