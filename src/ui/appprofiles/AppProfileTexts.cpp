// SPDX-License-Identifier: GPL-2.0-or-later
// Texts of application profiles (see AppProfileTexts.h).
#include "ui/appprofiles/AppProfileTexts.h"

std::string AppProfileChangeText(bool english, const AppProfileChange& change)
{
    const std::string number = std::to_string(change.profile);
    switch (change.kind) {
    case AppProfileChange::Kind::Switched:
        return english ? "Profile " + number + " for " + change.appId : "配置" + number + "（" + change.appId + "）";
    case AppProfileChange::Kind::Restored:
        return english ? "Profile " + number : "配置" + number;
    case AppProfileChange::Kind::None:
        break;
    }
    return {};
}

std::string FocusSourceFailedText(std::string_view reason)
{
    return "application profiles are off: " + std::string(reason);
}

std::string FocusSourceTroubleText(std::string_view reason)
{
    return "application profiles: " + std::string(reason);
}

std::string EnableGnomeExtensionText(bool english, std::string_view uuid)
{
    const std::string command = "gnome-extensions enable " + std::string(uuid);
    return english ? "Profiles per application need the ORBAX GNOME Shell extension. Run\n\n    " + command +
                         "\n\nthen log out and log in again."
                   : "按应用切换配置需要 ORBAX 的 GNOME Shell 扩展。请运行\n\n    " + command +
                         "\n\n然后注销并重新登录。";
}
