// SPDX-License-Identifier: GPL-2.0-or-later
// The look of the main window's child controls (see ChildControlLook.h).
#include "ui/look/qt/ChildControlLook.h"

#include <QPalette>
#include <QWidget>

#include "ui/look/qt/InterfaceFonts.h"

namespace {

const QColor DISABLED_BACKGROUND(0x30, 0x30, 0x34);
const QColor DISABLED_TEXT(0x80, 0x80, 0x80);

} // namespace

void ApplyChildControlLook(QWidget* control)
{
    QPalette palette = control->palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::AlternateBase})
        palette.setColor(role, Qt::black);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(role, Qt::white);
    // A disabled box (the repeat count while the macro plays once) must look it.
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::AlternateBase})
        palette.setColor(QPalette::Disabled, role, DISABLED_BACKGROUND);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, DISABLED_TEXT);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
    control->setFont(ChildControlFont());
}
