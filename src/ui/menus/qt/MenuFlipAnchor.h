// SPDX-License-Identifier: GPL-2.0-or-later
// MenuFlipAnchor: on native Wayland the compositor places a popup from one point of it,
// so a menu without room below its slot would be flipped over the slot. This invisible
// popup, which takes no input, spans the slot and the menu's room below it; the menu is
// its child. Where there is no room below, the compositor flips the anchor as a whole
// and the menu lands just above the slot.
#pragma once

#include <QWidget>

class MenuFlipAnchor : public QWidget {
public:
    // slotBottomLeft: the slot's bottom-left corner, one line below the slot, where the
    // menu opens when there is room; menuSize: the menu's size.
    MenuFlipAnchor(QWidget* owner, QPoint slotBottomLeft, int slotHeight, QSize menuSize);

    // Where the menu goes, in the same coordinates as slotBottomLeft.
    QPoint MenuPosition() const;

private:
    int m_nSlotHeight;
};
