// SPDX-License-Identifier: GPL-2.0-or-later
// CMenuDlg: the function menu of a button slot. Ten rows with the names of codes 1..10;
// rows 1..6 assign their code on a release, rows 7..10 open a submenu beside the menu
// while the pointer rests on them. Losing the focus does not close it: a choice, the
// next press on the main page, Escape or the end of its owner does. While it is open
// the main window's keys are the menu's (or its submenu's, once a row there is lit):
// Right, Return or Space on rows 7..10 open the submenu with its first item lit.
#pragma once

#include <QPointer>

#include "ui/menus/FunctionMenu.h"
#include "ui/menus/qt/MenuRowsWindow.h"

class CMenuDlg : public MenuRowsWindow {
public:
    explicit CMenuDlg(QWidget* owner);
    ~CMenuDlg() override;

    int RowCount() const override;
    int HoveredRow() const override;
    // Lights the row and closes a submenu; the keys open one only when asked.
    void LightRow(int row) override;
    // Rows 1..6 assign and close the menu; rows 7..10 open their submenu, first item lit.
    void ChooseRow(int row) override;

    // Key events arriving at the main window go to the open menu.
    bool eventFilter(QObject* receiver, QEvent* event) override;

protected:
    QString RowText(int row) const override;
    // Right opens the lit row's submenu, Escape closes the menu without a choice.
    void SideKey(int key) override;
    MenuRowFacts RowFacts(int row) const override;

    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The window that owns the menu, directly or through the anchor that lets the
    // compositor flip it.
    QWidget* MainWindow() const;
    // Repaints at once, then closes the submenu and opens the one of the row under the
    // pointer: the submenu follows every change of the menu's look.
    void RepaintWithSubmenu();
    // Rows 1..6: the slot gets the row's code, shows it, and the menu goes.
    void AssignRow(int row);
    // The window that takes the keys now: the submenu once one of its rows is lit.
    MenuRowsWindow& KeyWindow();

    int m_nLastRow = NO_ROW; // the row at the previous move
};

// The open menu, or null.
extern QPointer<CMenuDlg> g_pMenuDlg;

// Creates the menu for g_nMenuSlot, owned by the main window, and shows it at
// g_ptMenuPos, the bottom-left corner of a slot slotHeight high. On native Wayland the
// compositor places it there, or just above the slot where there is no room below.
// Without a readable menu mask there is no size to build it from: nothing opens.
void OpenMenuWindow(QWidget* mainWindow, int slotHeight);
// Destroys the open menu and its submenu, clearing both flags; nothing when none is open.
void DestroyMenuWindow();
// The main window's paint: a choice in the submenu asked for the menu to go.
void HonourCloseMenuRequest();
// X gives every move and the release of a drag to the window that had the press. One
// that lies over the open submenu or menu (other than from) goes there instead, as if
// it had been made there: a release over a row chooses it, whichever window had the
// press. False when neither lies under the pointer.
bool ForwardToFunctionMenus(const QMouseEvent& event, const QWidget* from);
