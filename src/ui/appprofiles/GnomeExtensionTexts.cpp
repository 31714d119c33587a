// SPDX-License-Identifier: GPL-2.0-or-later
// Texts of the GNOME Shell extension's set-up (see GnomeExtensionTexts.h).
#include "ui/appprofiles/GnomeExtensionTexts.h"

namespace {

// By hand the order that works: GNOME Shell knows an extension only from the log-in
// after its install, and `gnome-extensions enable` refuses one it does not know.
std::string ByHand(bool english, std::string_view uuid)
{
    // Built once, so both languages show the same command and only the sentence around it is
    // translated.
    const std::string command = "gnome-extensions enable " + std::string(uuid);
    return english ? "By hand: log out and in once after installing, then run " + command + "."
                   : "手动方式：安装后注销并重新登录一次，然后运行 " + command + "。";
}

} // namespace

// Log lines are English whatever the window's language, hence the fixed true passed to ByHand. The
// uuid appears twice, as the name and inside the command.
std::string GnomeExtensionNeededLine(std::string_view uuid)
{
    return "profiles per application need the GNOME Shell extension " + std::string(uuid) +
           ", which is not running; the window offers to enable it. " + ByHand(true, uuid);
}

std::string GnomeExtensionOfferText(bool english, std::string_view uuid)
{
    // A string literal cannot be joined to a std::string_view with +, so the uuid is copied into a
    // std::string first.
    const std::string name(uuid);
    return english ? "Profiles per application need the ORBAX GNOME Shell extension " + name +
                         ", which is not running.\n\nEnable it now? A GNOME Shell that already knows it starts it "
                         "at once; one installed since you logged in starts after you log out and in once."
                   : "按应用切换配置需要 ORBAX 的 GNOME Shell 扩展 " + name +
                         "，该扩展尚未运行。\n\n现在启用吗？GNOME Shell 已识别该扩展时会立即启动它；"
                         "若是在本次登录后才安装的，注销并重新登录一次后即可运行。";
}

std::string GnomeExtensionEnableButtonText(bool english) { return english ? "Enable" : "启用"; }

// Nothing here checks the extension's state: the caller must know that it is running before it
// picks this text over the one about logging in again.
std::string GnomeExtensionRunningText(bool english, std::string_view uuid)
{
    const std::string name(uuid);
    return english ? "The GNOME Shell extension " + name + " is enabled and running: profiles per application work now."
                   : "GNOME Shell 扩展 " + name + " 已启用并正在运行：按应用切换配置现在即可使用。";
}

// The enabling itself succeeded here too. What is missing is a new session, so this text gives no
// command to run, unlike the one for a failure.
std::string GnomeExtensionAfterLogInText(bool english, std::string_view uuid)
{
    const std::string name(uuid);
    return english ? "The GNOME Shell extension " + name +
                         " is enabled, but this GNOME Shell was started before it was installed.\n\nLog out and "
                         "log in once: it then runs by itself, and profiles per application work."
                   : "GNOME Shell 扩展 " + name +
                         " 已启用，但当前的 GNOME Shell 在安装该扩展之前就已启动。\n\n请注销并重新登录一次："
                         "之后扩展会自行运行，按应用切换配置即可使用。";
}

// The reason is set between a colon and a full stop, so it should be a fragment without its own
// end mark. It is inserted as given, in the Chinese text as well.
std::string GnomeExtensionFailedText(bool english, std::string_view uuid, std::string_view reason)
{
    const std::string name(uuid);
    // The outer parentheses are needed: + binds tighter than the conditional, so without them the
    // advice from ByHand would follow only the Chinese text.
    return (english ? "The GNOME Shell extension " + name + " could not be enabled: " + std::string(reason) + ".\n\n"
                    : "无法启用 GNOME Shell 扩展 " + name + "：" + std::string(reason) + "。\n\n") +
           ByHand(english, uuid);
}
