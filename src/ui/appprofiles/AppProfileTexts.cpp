// SPDX-License-Identifier: GPL-2.0-or-later
// Texts of application profiles (see AppProfileTexts.h).
#include "ui/appprofiles/AppProfileTexts.h"

#include <algorithm>

#include "config/FunctionCodes.h"
#include "device/ApplyConfiguration.h"

namespace {

// Turns the results of a profile or mouse switch into display strings, choosing the wording by the
// kind of change and the language. ProfileText supplies the profile's name to all three texts
// about a switch, so they agree. The two texts about a focus source are plain English prefixes for
// the log. Only the DPI notification reads state from outside its arguments, the table of applied
// DPI codes.
std::string ProfileText(bool english, int profile)
{
    return (english ? "Profile " : "配置") + std::to_string(profile);
}

} // namespace

std::string AppProfileChangeText(bool english, const AppProfileChange& change)
{
    const std::string profile = ProfileText(english, change.profile);
    switch (change.kind) {
    case AppProfileChange::Kind::Switched:
        return english ? profile + " for " + change.appId : profile + "（" + change.appId + "）";
    case AppProfileChange::Kind::Restored:
        return profile;
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when a kind is added.
    case AppProfileChange::Kind::None:
        break;
    }
    return {};
}

std::string FocusSourceFailedText(std::string_view reason)
{
    return "application profiles are off: " + std::string(reason);
}

// Unlike the text for a failed start, this does not say the profiles are off: the follower keeps
// its source after such news.
std::string FocusSourceTroubleText(std::string_view reason)
{
    return "application profiles: " + std::string(reason);
}

NotificationText AppProfileNotification(bool english, const AppProfileChange& change)
{
    switch (change.kind) {
    case AppProfileChange::Kind::Switched:
        return {ProfileText(english, change.profile),
                (english ? "Application rule: " : "应用程序规则：") + change.appId};
    case AppProfileChange::Kind::Restored:
        return {ProfileText(english, change.profile), english ? "Your own profile is back" : "已恢复您自己的配置"};
    case AppProfileChange::Kind::None:
        break;
    }
    return {};
}

NotificationText MouseSwitchNotification(bool english, const MouseSwitch& change)
{
    const std::string profile = ProfileText(english, change.profile);
    // Values count from 0 and the text from 1, so 2 is shown as step 3. A value outside 0 to 3
    // takes the nearest end: 7 is shown as step 4.
    if (change.kind == MouseSwitch::Kind::UsbSpeed) {
        // The mouse does not say which rate each of its four steps is: the step is named.
        const std::string step = std::to_string(std::clamp(change.value, 0, 3) + 1);
        return {english ? "Report rate step " + step + " of 4" : "回报率 第" + step + "档（共4档）", profile};
    }
    // Here a value out of range becomes level 0, not the nearest end, which keeps the table index
    // below DPI_LEVEL_COUNT. Value 2 reads entry 2 and is shown as level 3.
    const int level = change.value >= 0 && change.value < DPI_LEVEL_COUNT ? change.value : 0;
    const std::string level1 = std::to_string(level + 1);
    return {"DPI " + std::to_string(DpiForCode(g_AppliedDpiCode[level])),
            profile + (english ? ", DPI level " + level1 : "，DPI档位" + level1)};
}
