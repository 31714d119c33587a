// SPDX-License-Identifier: GPL-2.0-or-later
// CSubMenuDlg: the submenu a function-menu row (7..10) opens beside the menu: device
// functions, consumer keys, the user macros by name, or the constant macros. A release
// on an item (or Return or Space on the lit one) assigns its code and closes both
// windows; Left or Escape close the submenu alone, back to the menu's row.
#pragma once

#include <QPointer>

#include "ui/menus/FunctionMenu.h"
#include "ui/menus/qt/MenuRowsWindow.h"

class CMenuDlg;

class CSubMenuDlg : public MenuRowsWindow {
public:
    // The submenu of the menu row now under the pointer (g_nMenuHoverRow).
    explicit CSubMenuDlg(QWidget* menu);
    ~CSubMenuDlg() override;

    // Clipped height; 0 for a macro submenu without macros, which stays invisible.
    int VisibleHeight() const { return m_nVisibleHeight; }
    // The menu row that opened it, 7..10.
    int MenuRow() const { return m_nMenuRow; }

    int RowCount() const override { return m_nItemCount; }
    int HoveredRow() const override { return m_nHoverRow; }
    void LightRow(int row) override;
    void ChooseRow(int row) override;

protected:
    QString RowText(int row) const override;
    void SideKey(int key) override;
    MenuRowFacts RowFacts(int row) const override;

    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_nMenuRow;
    int m_nItemCount;
    int m_nVisibleHeight = 0;
    int m_nHoverRow = NO_ROW;
    int m_nLastRow = NO_ROW;
};

// The open submenu, or null.
extern QPointer<CSubMenuDlg> g_pSubMenuDlg;

// Opens the submenu of the row under the pointer beside the menu, its top moved by the
// row's offset.
void OpenSubmenuWindow(CMenuDlg& menu);
// Destroys the open submenu and clears its flag; nothing when none is open.
void DestroySubmenuWindow();
