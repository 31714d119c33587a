// SPDX-License-Identifier: GPL-2.0-or-later
// The focus mark of the macro page's controls (see ControlFocusRing.h).
#include "ui/macropage/qt/ControlFocusRing.h"

#include <QApplication>
#include <QPainter>
#include <QRegion>

#include "ui/macropage/qt/MacroPageControls.h"

namespace {

// Two pixels outside the control: a light line with a dark one around it shows on any
// picture behind.
constexpr int RING = 2;
const QColor RING_LIGHT(0, 200, 255);
const QColor RING_DARK(0, 0, 0);

} // namespace

ControlFocusRing::ControlFocusRing(QWidget& window) : QWidget(&window)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Follow(now); });
    Follow(QApplication::focusWidget());
}

void ControlFocusRing::Follow(QWidget* focused)
{
    m_pControl = MacroPageControlOf(focused);
    if (!m_pControl || m_pControl->parentWidget() != parentWidget()) {
        m_pControl = nullptr;
        hide();
        return;
    }
    const QRect outer = m_pControl->geometry().adjusted(-RING, -RING, RING, RING);
    setGeometry(outer);
    setMask(QRegion(rect()).subtracted(QRegion(rect().adjusted(RING, RING, -RING, -RING))));
    show();
    raise();
}

void ControlFocusRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), RING_DARK);
    painter.setPen(RING_LIGHT);
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
}
