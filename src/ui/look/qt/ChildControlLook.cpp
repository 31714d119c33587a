// SPDX-License-Identifier: GPL-2.0-or-later
// The look of the main window's child controls (see ChildControlLook.h).
#include "ui/look/qt/ChildControlLook.h"

#include <QPalette>
#include <QWidget>

#include "ui/look/qt/InterfaceFonts.h"

void ApplyChildControlLook(QWidget* control)
{
    QPalette palette = control->palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::AlternateBase})
        palette.setColor(role, Qt::black);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(role, Qt::white);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
    control->setFont(LanguageFont());
}
