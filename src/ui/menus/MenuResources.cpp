// SPDX-License-Identifier: GPL-2.0-or-later
// The two popup menus as resources (see MenuResources.h).
#include "ui/menus/MenuResources.h"

#include <cstdint>

namespace {

using Item = MenuResourceItem;
// Holds the event list's context menu and the tray menu, each in English and Chinese, as constant
// trees, and hands out references to them by language. A submenu's items are a span over another
// array, so the arrays are declared from the leaves up to the root. They all have static storage,
// which keeps the spans and returned references valid for the whole run. Leaves carry the command
// numbers; inner nodes carry SUB.
constexpr int SUB = MENU_SUBMENU;

// Menu 154.
constexpr Item EN_FORWARD_LEFT[] = {{"Down ", 32802, {}}, {"Up", 32803, {}}};
constexpr Item EN_FORWARD_RIGHT[] = {{"Down", 32804, {}}, {"Up", 32805, {}}};
constexpr Item EN_FORWARD_MIDDLE[] = {{"Down", 32806, {}}, {"Up", 32807, {}}};
// In the English menu each backward command is its forward counterpart plus 7: 32802 becomes
// 32809.
constexpr Item EN_BACKWARD_LEFT[] = {{"Down ", 32809, {}}, {"Up", 32810, {}}};
constexpr Item EN_BACKWARD_RIGHT[] = {{"Down", 32811, {}}, {"Up", 32812, {}}};
constexpr Item EN_BACKWARD_MIDDLE[] = {{"Down", 32813, {}}, {"Up", 32814, {}}};
constexpr Item EN_FORWARD[] = {{"Left Button", SUB, EN_FORWARD_LEFT},
                               {"Right Button", SUB, EN_FORWARD_RIGHT},
                               {"Mid Button", SUB, EN_FORWARD_MIDDLE}};
constexpr Item EN_BACKWARD[] = {{"Left Button", SUB, EN_BACKWARD_LEFT},
                                {"Right Button", SUB, EN_BACKWARD_RIGHT},
                                {"Mid Button", SUB, EN_BACKWARD_MIDDLE}};
// An empty span marks a plain command; these two sit beside the submenus at the top level.
constexpr Item EN_EVENT_ITEMS[] = {{"Add Forward", SUB, EN_FORWARD},
                                   {"Add Backward", SUB, EN_BACKWARD},
                                   {"Modify Delay", 32780, {}},
                                   {"Delete", 32781, {}}};
// This root belongs to the English tree despite its text, so the text cannot tell the language.
constexpr Item EN_EVENT_MENU = {"MENU_CN", SUB, EN_EVENT_ITEMS};

// Menu 161.
constexpr Item CN_FORWARD_LEFT[] = {{"向下    ", 32817, {}}, {"向上", 32818, {}}};
constexpr Item CN_FORWARD_RIGHT[] = {{"向下    ", 32820, {}}, {"向上", 32821, {}}};
constexpr Item CN_FORWARD_MIDDLE[] = {{"向下    ", 32823, {}}, {"向上", 32824, {}}};
// The distance from the forward commands varies here: 12 for the left button, 11 for the right, 10
// for the middle. A backward number cannot be computed from a forward one.
constexpr Item CN_BACKWARD_LEFT[] = {{"向下  ", 32829, {}}, {"向上", 32830, {}}};
constexpr Item CN_BACKWARD_RIGHT[] = {{"向下   ", 32831, {}}, {"向上", 32832, {}}};
constexpr Item CN_BACKWARD_MIDDLE[] = {{"向下   ", 32833, {}}, {"向上", 32834, {}}};
constexpr Item CN_FORWARD[] = {{"左键    ", SUB, CN_FORWARD_LEFT},
                               {"右键", SUB, CN_FORWARD_RIGHT},
                               {"中键", SUB, CN_FORWARD_MIDDLE}};
constexpr Item CN_BACKWARD[] = {{"左键   ", SUB, CN_BACKWARD_LEFT},
                                {"右键   ", SUB, CN_BACKWARD_RIGHT},
                                {"中键   ", SUB, CN_BACKWARD_MIDDLE}};
constexpr Item CN_EVENT_ITEMS[] = {{"项前插入    ", SUB, CN_FORWARD},
                                   {"项后插入", SUB, CN_BACKWARD},
                                   {"修改延迟", 32835, {}},
                                   {"删除", 32836, {}}};
constexpr Item CN_EVENT_MENU = {"插入菜单", SUB, CN_EVENT_ITEMS};

// Menus 157 and 162.
constexpr Item EN_TRAY_ITEMS[] = {{"Show Window", ID_SHOW_WINDOW_EN, {}}, {"Exit Driver", ID_EXIT_DRIVER_EN, {}}};
constexpr Item EN_TRAY_MENU = {"Menu_Tray", SUB, EN_TRAY_ITEMS};
constexpr Item CN_TRAY_ITEMS[] = {{"显示窗口   ", ID_SHOW_WINDOW_CN, {}}, {"关闭驱动", ID_EXIT_DRIVER_CN, {}}};
constexpr Item CN_TRAY_MENU = {"托盘菜单", SUB, CN_TRAY_ITEMS};

} // namespace

const MenuResourceItem& EventContextMenuResource(bool english) { return english ? EN_EVENT_MENU : CN_EVENT_MENU; }

const MenuResourceItem& TrayMenuResource(bool english) { return english ? EN_TRAY_MENU : CN_TRAY_MENU; }

// Returns the very element the tray menu contains, so text and command agree in both places. An
// entry inserted before it would shift the index.
const MenuResourceItem& TrayExitItem(bool english) { return english ? EN_TRAY_ITEMS[1] : CN_TRAY_ITEMS[1]; }
