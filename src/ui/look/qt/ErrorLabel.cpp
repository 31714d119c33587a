// SPDX-License-Identifier: GPL-2.0-or-later
// The error line of the utility's own dialogs (see ErrorLabel.h).
#include "ui/look/qt/ErrorLabel.h"

#include <QEvent>
#include <QPalette>

#include "ui/look/TextContrast.h"

namespace {

// The background's palette with the error colour as the text, per colour group.
QPalette ErrorPalette(const QPalette& background)
{
    QPalette palette = background;
    // A disabled line keeps the theme's own dimmed text.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor window = background.color(group, QPalette::Window);
        const TextRgb error = ReadableErrorColour(TextRgb{static_cast<uint8_t>(window.red()),
                                                          static_cast<uint8_t>(window.green()),
                                                          static_cast<uint8_t>(window.blue())});
        palette.setColor(group, QPalette::WindowText, QColor(error.r, error.g, error.b));
    }
    return palette;
}

} // namespace

CErrorLabel::CErrorLabel(QWidget* parent) : QLabel(parent)
{
    Recolour();
}

void CErrorLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // A new theme reaches the label as a palette change from its dialog. Setting the same
    // colours again is no change, so this ends after one round.
    if (event->type() == QEvent::PaletteChange)
        Recolour();
}

void CErrorLabel::Recolour()
{
    setPalette(ErrorPalette(palette()));
}
