// SPDX-License-Identifier: GPL-2.0-or-later
// WarningDlg: asks before the last primary-click button gets another function. Modal,
// shaped and painted from the skin's warning images, placed where the menu would open.
// Its two buttons are areas of the picture, decided on the release; Enter is OK (or the
// button with the keyboard focus) and Escape is Cancel. Screen readers read it as an
// alert: its message and its two buttons.
#pragma once

#include <QDialog>

#include "ui/access/qt/SkinnedAreas.h"
#include "ui/look/qt/PageCanvas.h"

class WarningDlg : public QDialog, public SkinnedAreas {
public:
    explicit WarningDlg(QWidget* mainWindow);

    // Any other way of closing the window (the window manager's close) is a Cancel.
    void reject() override;

    // --- SkinnedAreas: the message, then the two buttons ---
    std::vector<AccessibleArea> AccessibleAreas() const override;
    int FocusedArea() const override { return m_nFocusArea; }
    void FocusArea(int id) override;
    void ActivateArea(int id) override;
    QAccessible::Role WindowRole() const override { return QAccessible::AlertMessage; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    PageCanvas m_Canvas;
    int m_nFocusArea = -1; // WARNING_OK, WARNING_CANCEL or -1
};
