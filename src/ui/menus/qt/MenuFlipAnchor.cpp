// SPDX-License-Identifier: GPL-2.0-or-later
// The invisible popup that lets the compositor flip the function menu (see MenuFlipAnchor.h).
#include "ui/menus/qt/MenuFlipAnchor.h"

#include <QWindow>

namespace {

// Qt makes a tooltip-typed window with a transient parent an xdg popup that takes no grab
// and asks the compositor to flip it when it does not fit.
constexpr Qt::WindowFlags ANCHOR_WINDOW_FLAGS = Qt::ToolTip | Qt::FramelessWindowHint;

} // namespace

// The anchor starts one line above the slot: the compositor anchors a popup on a one-pixel
// point at its top-left corner and, flipped, puts the popup's bottom edge one line below
// that point, which is the slot's top.
MenuFlipAnchor::MenuFlipAnchor(QWidget* owner, QPoint slotBottomLeft, int slotHeight, QSize menuSize)
    : QWidget(owner, ANCHOR_WINDOW_FLAGS), m_nSlotHeight(slotHeight)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setGeometry(slotBottomLeft.x(), slotBottomLeft.y() - slotHeight - 1, menuSize.width(),
                slotHeight + 1 + menuSize.height());
    // Qt's Wayland windows take their mask as the input region; one that lies outside the
    // window leaves none, so presses reach the slot beneath. Set on the window, not the
    // widget, it does not clip the transparent picture the window needs to be shown.
    create();
    windowHandle()->setMask(QRegion(-1, -1, 1, 1));
}

QPoint MenuFlipAnchor::MenuPosition() const { return pos() + QPoint(0, m_nSlotHeight + 1); }
