// SPDX-License-Identifier: GPL-2.0-or-later
// CMessagePreFilter: the main window's look at every event of the application before
// it is delivered (PreTranslateMessage). While a recording runs, key events go to the
// recorder and nowhere else. The presses of Escape and Return and every F10 key event
// without Shift meant for the main window or its controls are taken here, so no control
// acts on them and neither ever closes the window; while the window itself has the
// focus, Return acts on its focused area and Shift+F10 opens the context menu as the
// Menu key does (on a control, Shift+F10 asks it for its menu). Everything else goes on
// as usual, so typing into the page's boxes works. A right-button
// release on the advanced page while not recording is announced for the event list's
// menu; right-button presses on the page's controls are taken. Hiding or minimising the
// window ends a recording.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointF>

class CMacroPage;
class QWidget;

class CMessagePreFilter : public QObject {
    Q_OBJECT
public:
    // Installs itself on the application; it goes away with window.
    CMessagePreFilter(QWidget& window, CMacroPage& page);

    bool eventFilter(QObject* receiver, QEvent* event) override;

signals:
    // WM_RBUTTONUP while no recording runs and the advanced page shows, at globalPos;
    // the event is not taken.
    void rightButtonReleased(const QPoint& globalPos);

private:
    bool PreTranslateMessage(QEvent& event);
    void OpenContextMenuFromKeyboard();
    // position (window coordinates) lies on one of the macro page's controls.
    bool IsOnPageControl(const QPointF& position) const;

    QWidget& m_Window;
    CMacroPage& m_Page;
};
