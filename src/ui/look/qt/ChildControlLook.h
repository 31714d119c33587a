// SPDX-License-Identifier: GPL-2.0-or-later
// The look of the main window's child controls (the advanced page's edit boxes and
// lists): black background, white text, the language's control font; disabled, grey on
// dark grey.
#pragma once

class QWidget;

void ApplyChildControlLook(QWidget* control);
