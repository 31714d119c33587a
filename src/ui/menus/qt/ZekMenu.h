// SPDX-License-Identifier: GPL-2.0-or-later
// CZekMenu: a popup menu of the program's own menu resources whose items the utility draws
// itself in its colours: white text on a teal bar, and a blue-to-cyan gradient in a black
// frame under the highlighted item. The event list's context menu and the notification-area
// menu are the two instances.
#pragma once

#include <QMenu>
#include <QPointer>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "ui/menus/MenuResources.h"

class QFontMetrics;
class QPainter;
class QRect;
class QWidget;

struct MenuItemEntry {
    QString text;
    int32_t id = MENU_SUBMENU; // the command, or MENU_SUBMENU for an item that opens a submenu
};

class CZekMenu {
public:
    static constexpr int MAX_ITEMS = 30;
    using CommandHandler = std::function<void(int command)>;

    // Builds the popup of a resource as a menu owned by owner (any menu built before is
    // deleted), every item of every level owner-drawn; a chosen command goes to onCommand.
    void Load(const MenuResourceItem& popup, QWidget* owner, CommandHandler onCommand);
    // The menu released and the table emptied.
    void Clear();
    // The menu that is shown; null before the first load.
    QMenu* Popup() const { return m_pMenu; }

    // The converted items of the whole resource, the popup itself first and a parent
    // before its children. Entries never move while the menu lives: each item carries its
    // entry's address.
    int ItemCount() const { return m_nItems; }
    const MenuItemEntry& Item(int index) const { return m_Items.at(static_cast<std::size_t>(index)); }

    // The text's measure: 8 pixels per character wide, 20 high.
    static QSize MeasureItem(const QString& text);
    // An item's size in its menu: the room left of the text, the text's measure (never
    // less than the text as metrics draws it), a margin, and for an item that opens a
    // submenu the arrow's room.
    static QSize ItemSize(const QString& text, const QFontMetrics& metrics, bool submenu);
    // One item into rect: highlighted, a one-pixel frame in the painter's pen and a
    // gradient inside it; otherwise the teal bar. The text in white, 10 pixels from the
    // left, vertically centred, in the painter's font.
    static void DrawItem(QPainter& painter, const QRect& rect, const QString& text, bool highlighted);

private:
    QMenu* ConvertToOwnerDraw(const MenuResourceItem& popup, QWidget* parent);

    std::array<MenuItemEntry, MAX_ITEMS> m_Items{};
    int m_nItems = 0;
    QPointer<QMenu> m_pMenu;
    CommandHandler m_OnCommand;
};

extern CZekMenu g_menuEventContext; // menu 154 / 161
extern CZekMenu g_menuTray;         // menu 157 / 162

// Start-up: both menus of the language, owned by the main window, commands to onCommand.
void LoadOwnerDrawnMenus(bool english, QWidget* owner, const CZekMenu::CommandHandler& onCommand);
// A language switch: the menus built before are released and both are loaded again.
void ReloadOwnerDrawnMenus(bool english, QWidget* owner, const CZekMenu::CommandHandler& onCommand);
// Both menus released and emptied. For tests.
void ResetOwnerDrawnMenus();
