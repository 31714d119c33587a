// SPDX-License-Identifier: GPL-2.0-or-later
// The program's two popup menus as resources: the event list's context menu (154 English,
// 161 Chinese) and the notification-area menu (157 English, 162 Chinese). Each resource is a
// bar with one popup; that popup's contents are what the utility shows. Texts are the
// product's own, trailing blanks included.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// An item of a menu resource: a command, or (command MENU_SUBMENU) a submenu.
struct MenuResourceItem {
    std::string_view text; // UTF-8
    int command;
    std::span<const MenuResourceItem> items; // a submenu's items
};
inline constexpr int MENU_SUBMENU = -1;

// The first (and only) popup of menu 154 / 161 and of menu 157 / 162.
const MenuResourceItem& EventContextMenuResource(bool english);
const MenuResourceItem& TrayMenuResource(bool english);
// The tray menu's "Exit Driver" entry, which the window's context menu offers too.
const MenuResourceItem& TrayExitItem(bool english);

// Notification-area menu commands.
inline constexpr int ID_SHOW_WINDOW_EN = 32801; // menu 157
inline constexpr int ID_EXIT_DRIVER_EN = 32800;
inline constexpr int ID_SHOW_WINDOW_CN = 32837; // menu 162
inline constexpr int ID_EXIT_DRIVER_CN = 32838;
