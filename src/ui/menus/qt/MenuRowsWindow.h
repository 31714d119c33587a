// SPDX-License-Identifier: GPL-2.0-or-later
// What the function menu and its submenu share: a frameless window owned by another,
// rows of equal height stacked from the top, drawn from the skin's menu images with the
// row under the pointer lit and every row's text centred. The images give the size
// only through the mask: the window is clipped to a rectangle. The keyboard lights rows
// the way the pointer does, so the lit row is also the focus mark. To a screen reader
// the window is a popup menu whose rows are its items.
#pragma once

#include <QString>
#include <QWidget>

#include "ui/access/qt/SkinnedAreas.h"
#include "ui/look/qt/PageCanvas.h"
#include "ui/menus/FunctionMenu.h"

class MenuRowsWindow : public QWidget, public SkinnedAreas {
public:
    // False when the mask image is missing or unreadable: there is no size to show.
    bool HasSize() const { return m_nRowHeight > 0 && m_nWidth > 0; }
    int RowHeight() const { return m_nRowHeight; }
    int RowWidth() const { return m_nWidth; }
    // The window is shown and a point of the screen lies on its rows.
    bool Covers(const QPointF& global) const;
    // The row lit by the pointer or the keys, 1..RowCount() or NO_ROW.
    virtual int HoveredRow() const = 0;
    virtual int RowCount() const = 0;
    // Lights a row as the pointer resting on it would (NO_ROW lights none).
    virtual void LightRow(int row) = 0;
    // Exactly what a release on the row does.
    virtual void ChooseRow(int row) = 0;
    // Lights the row and tells screen readers it has the focus now.
    void LightAndAnnounce(int row);

    // The rows as menu items (ids are row numbers); the lit row has the focus.
    std::vector<AccessibleArea> AccessibleAreas() const override;
    int FocusedArea() const override;
    void FocusArea(int id) override;
    void ActivateArea(int id) override;
    QAccessible::Role WindowRole() const override { return QAccessible::PopupMenu; }

protected:
    // imageName: "menu" or "advanced menu" (the _mask, _normal, _over and _down images);
    // imageRows: how many rows the mask holds. The window starts at size.
    MenuRowsWindow(QWidget* owner, const QString& imageName, int imageRows, QSize size);

    virtual QString RowText(int row) const = 0;
    // Left, Right and Escape, which the two windows read differently.
    virtual void SideKey(int key) = 0;
    // What the row is besides its text.
    virtual MenuRowFacts RowFacts(int row) const = 0;

    // The row under a point, 1..RowCount() or NO_ROW.
    int RowAt(const QPoint& point) const;
    // Rows shown: the window is clipped to RowCount() rows and one more pixel line.
    // Returns the clipped height; 0 leaves the window invisible.
    int ClipToRows();

    void paintEvent(QPaintEvent* event) override;
    // Up and Down light the neighbouring row (wrapping), Home and End the first and the
    // last; Return, Enter and Space choose the lit row. Every key is taken.
    void keyPressEvent(QKeyEvent* event) override;
    // A screen reader hears the menu open and close.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    bool m_bPressed = false; // the left button went down inside and is not yet up

private:
    QString m_strImageName;
    int m_nWidth = 0;
    int m_nRowHeight = 0;
    PageCanvas m_Canvas;
};
