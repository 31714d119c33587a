// SPDX-License-Identifier: GPL-2.0-or-later
// ControlFocusRing: the focus mark of the macro page's boxes and lists. They have no
// frame, so a focused list looked like any other; while one of them (or the edit laid
// over a line) has the keyboard focus, the skinned windows' focus mark is drawn over the
// page just outside it.
#pragma once

#include <QPointer>
#include <QWidget>

class ControlFocusRing : public QWidget {
public:
    // A child of the main window, following the application's focus from now on.
    explicit ControlFocusRing(QWidget& window);

    // The control the ring surrounds, or null while none of them has the focus.
    QWidget* Surrounded() const { return m_pControl.data(); }

    // The surrounded control moved or changed size (a language switch refits the lists).
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Follow(QWidget* focused);

    QPointer<QWidget> m_pControl;
};
