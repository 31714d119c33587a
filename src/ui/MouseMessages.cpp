// SPDX-License-Identifier: GPL-2.0-or-later
// The texts and the notice of the mouse being away (see MouseMessages.h).
#include "ui/MouseMessages.h"

#include "config/ProfileConfig.h"
#include "config/UdevRule.h"
#include "device/DeviceHandles.h"
#include "device/Discovery.h"
#include "ui/UserMessages.h"

namespace {

// Window thread only. One notice per absence: a user who clicks through the profiles
// without the mouse hears it once, not at every apply.
bool s_toldNotConnected = false;

} // namespace

std::string MouseNotConnectedText(bool english)
{
    return english ? "The【ORBAX】USB Mouse is not connected. The settings are kept and sent to the mouse as soon "
                     "as it is plugged in."
                   : "【ORBAX】USB鼠标未连接。设置已保存，插入鼠标后立即发送到鼠标。";
}

MouseConnection CurrentMouseConnection()
{
    // The connection is asked first, so a refused access counts only while no mouse is connected.
    if (g_bConnected)
        return MouseConnection::Connected;
    return MouseAccessDenied() ? MouseConnection::NoAccess : MouseConnection::NotConnected;
}

std::string MouseStateText(MouseConnection state, bool english)
{
    switch (state) {
    case MouseConnection::Connected: return english ? "Mouse connected" : "鼠标已连接";
    case MouseConnection::NoAccess: return english ? "Mouse plugged in, but no access" : "鼠标已插入，但无访问权限";
    // Leaves the switch for the return below, which also serves any value outside the three
    // states.
    case MouseConnection::NotConnected: break;
    }
    return english ? "Mouse not connected" : "鼠标未连接";
}

std::string MouseStateLine(MouseConnection state, bool english)
{
    const std::string text = "\u25CF " + MouseStateText(state, english); // a dot, as status lights go
    // NoAccess in English reads "● Mouse plugged in, but no access (click here for help)"; the
    // other two states get no hint.
    if (state == MouseConnection::NoAccess)
        return text + (english ? " (click here for help)" : "（点击此处查看帮助）");
    return text;
}

void ExplainMouseState()
{
    const bool english = VER_SEL != 0;
    // The state is read at the click, not taken from the line on show: a mouse that connected in
    // between gets no message.
    switch (CurrentMouseConnection()) {
    case MouseConnection::NoAccess: TellUser(MouseAccessDeniedText(english, InstalledUdevRulePath())); break;
    case MouseConnection::NotConnected: TellUser(MouseNotConnectedText(english)); break;
    case MouseConnection::Connected: break;
    }
}

// rulePath is only quoted in the text; whether a rule exists there is not checked, hence the words
// "install it if it is missing".
std::string MouseAccessDeniedText(bool english, const std::string& rulePath)
{
    if (english)
        return "The【ORBAX】USB Mouse is plugged in, but this user may not open it.\n"
               "The udev rule " + rulePath + " gives the user at this computer access: install it if it is "
               "missing, then unplug and replug the mouse, or run \"sudo udevadm trigger\".\n"
               "A remote session (SSH, remote desktop) does not get access.";
    return "【ORBAX】USB鼠标已插入，但当前用户无权打开它。\n"
           "udev 规则 " + rulePath + " 为在本机登录的用户授予访问权限：如未安装请先安装，然后重新插拔鼠标，"
           "或运行 \"sudo udevadm trigger\"。\n"
           "远程会话（SSH、远程桌面）无法获得访问权限。";
}

void TellIfMouseNotConnected()
{
    // A connected mouse returns early without clearing the flag; ResetMouseMessages alone does
    // that, so it must be called on an arrival for the next absence to be told.
    if (g_bConnected || s_toldNotConnected)
        return;
    // Set before the call, so a second apply while TellUser is still running adds no second
    // notice.
    s_toldNotConnected = true;
    TellUser(MouseNotConnectedText(VER_SEL != 0));
}

void ResetMouseMessages() { s_toldNotConnected = false; }
