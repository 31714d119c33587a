// SPDX-License-Identifier: GPL-2.0-or-later
// The focus mark of the macro page's controls (see ControlFocusRing.h).
#include "ui/macropage/qt/ControlFocusRing.h"

#include <QApplication>
#include <QPainter>
#include <QRegion>

#include "ui/access/qt/FocusMark.h"
#include "ui/macropage/qt/MacroPageControls.h"

namespace {

// The skinned windows' focus mark, laid just outside the control.
constexpr int RING = 4;

} // namespace

ControlFocusRing::ControlFocusRing(QWidget& window) : QWidget(&window)
{
    // The ring lies above its neighbours after raise(), so clicks on its strip must pass through
    // to whatever is underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Follow(now); });
    // focusChanged reports only later changes, so a control that already has the focus is picked
    // up here.
    Follow(QApplication::focusWidget());
}

void ControlFocusRing::Follow(QWidget* focused)
{
    QWidget* control = MacroPageControlOf(focused);
    // geometry() below is in the parent's coordinates, so it places the ring correctly only for a
    // sibling.
    if (control && control->parentWidget() != parentWidget())
        control = nullptr;
    // Only the surrounded control carries the event filter. A call for the same control, as
    // eventFilter makes, skips this and just lays the ring anew.
    if (control != m_pControl) {
        if (m_pControl)
            m_pControl->removeEventFilter(this);
        m_pControl = control;
        if (control)
            control->installEventFilter(this);
    }
    if (!control) {
        hide();
        return;
    }
    const QRect outer = control->geometry().adjusted(-RING, -RING, RING, RING);
    setGeometry(outer);
    // The mask cuts the control's own area out: a 100 by 20 control gets a 108 by 28 ring with a
    // 100 by 20 hole at (4, 4).
    setMask(QRegion(rect()).subtracted(QRegion(rect().adjusted(RING, RING, -RING, -RING))));
    show();
    raise();
}

bool ControlFocusRing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pControl && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        Follow(m_pControl);
    // False lets the control handle its own event as usual.
    return false;
}

void ControlFocusRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawFocusMark(painter, SkinArea{0, 0, width(), height(), {}}.Rect());
}
