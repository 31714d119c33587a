// SPDX-License-Identifier: GPL-2.0-or-later
// The error line of the utility's own dialogs (see ErrorLabel.h).
#include "ui/look/qt/ErrorLabel.h"

#include <QEvent>
#include <QPalette>

#include "ui/look/TextContrast.h"

namespace {

QColor ErrorColourOn(const QColor& window)
{
    const TextRgb error = ReadableErrorColour(TextRgb{static_cast<uint8_t>(window.red()),
                                                      static_cast<uint8_t>(window.green()),
                                                      static_cast<uint8_t>(window.blue())});
    return QColor(error.r, error.g, error.b);
}

} // namespace

CErrorLabel::CErrorLabel(QWidget* parent) : QLabel(parent)
{
    // The dialog's own palette change is the one sure news of a new theme: the label's
    // palette need not change with it.
    parent->installEventFilter(this);
    Recolour();
}

bool CErrorLabel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::PaletteChange)
        Recolour();
    return QLabel::eventFilter(watched, event);
}

void CErrorLabel::Recolour()
{
    // The background is the dialog's: the label draws none of its own.
    const QPalette background = parentWidget()->palette();
    QPalette mine = palette();
    bool changed = false;
    // A disabled line keeps the theme's own dimmed text.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor error = ErrorColourOn(background.color(group, QPalette::Window));
        changed = changed || mine.color(group, QPalette::WindowText) != error;
        mine.setColor(group, QPalette::WindowText, error);
    }
    // Only a new colour is set: the same colours again would repaint for nothing.
    if (changed)
        setPalette(mine);
}
