// SPDX-License-Identifier: GPL-2.0-or-later
#include "config/DesktopLanguage.h"

#include <cstdlib>
#include <string_view>

// Chooses the interface language from locale strings; the first value that is neither null nor
// empty decides alone, so LC_ALL=de_DE gives English even with LANG=zh_CN.
bool DesktopWantsEnglish(const char* lcAll, const char* lcMessages, const char* lang)
{
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value == nullptr || *value == '\0')
            continue;
        // "zh", "zh_CN.UTF-8", "zh_TW", "zh_CN@..."; never "zu" or a bare "z".
        const std::string_view locale(value);
        // The size test must precede locale[2], since a bare "zh" has no third character.
        const bool chinese = locale.substr(0, 2) == "zh" && (locale.size() == 2 || locale[2] == '_'
                                                             || locale[2] == '.' || locale[2] == '@');
        return !chinese;
    }
    return true;
}

bool SessionWantsEnglish()
{
    return DesktopWantsEnglish(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}
