// SPDX-License-Identifier: GPL-2.0-or-later
// The dialog's texts (see AppProfilesDialogTexts.h).
#include "ui/appprofiles/AppProfilesDialogTexts.h"

#include "config/AppProfiles.h"
#include "config/IniDocument.h"
#include "config/TextEncoding.h"

namespace {

// Holds the dialog's fixed wording as two constant tables, one per language, and builds the texts
// that depend on a profile or an id on demand. The tables are filled by position, so both must
// follow the field order of AppProfilesDialogTexts; an entry left out at the end would become a
// null pointer.
constexpr AppProfilesDialogTexts ENGLISH = {
    "Application profiles…", "Application profiles", "Application", "Profile",
    "Application id, e.g. game.exe", "Add", "Remove", "OK", "Cancel",
};
constexpr AppProfilesDialogTexts CHINESE = {
    "应用程序配置…", "应用程序配置", "应用程序", "配置", "应用程序标识，例如 game.exe",
    "添加", "删除", "确定", "取消",
};

} // namespace

const AppProfilesDialogTexts& AppProfilesTexts(bool english) { return english ? ENGLISH : CHINESE; }

std::string ProfileChoiceText(bool english, int profile)
{
    return (english ? "Profile " : "配置") + std::to_string(profile);
}

std::string BadAppIdText(bool english, std::string_view appId)
{
    // Null means the id is valid. The reason is English, so the Chinese branches below work out
    // the cause again, and one they do not single out gets the last text.
    const char* invalid = InvalidAppId(appId);
    if (invalid == nullptr)
        return {};
    if (english)
        return std::string("Not added: ") + invalid + ".";
    if (TrimIniBlanks(appId).empty())
        return "未添加：请输入应用程序标识。";
    if (!IsValidUtf8(appId))
        return "未添加：应用程序标识不是有效的 UTF-8 文本。";
    return "未添加：应用程序标识不能包含“=”或换行，也不能以“[”、“;”或“#”开头。";
}
