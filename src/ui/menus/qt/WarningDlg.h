// SPDX-License-Identifier: GPL-2.0-or-later
// WarningDlg: asks before the last primary-click button gets another function. Modal,
// shaped and painted from the skin's warning images, placed where the menu would open.
// Its two buttons are areas of the picture, decided on the release; Enter is OK and
// Escape is Cancel.
#pragma once

#include <QDialog>

#include "ui/look/qt/PageCanvas.h"
#include "ui/skin/qt/SkinWindowShape.h"

class WarningDlg : public QDialog {
public:
    explicit WarningDlg(QWidget* mainWindow);

    // Any other way of closing the window (the window manager's close) is a Cancel.
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    PageCanvas m_Canvas;
    SkinWindowShape m_Shape;
};
