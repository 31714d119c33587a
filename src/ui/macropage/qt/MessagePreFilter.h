// SPDX-License-Identifier: GPL-2.0-or-later
// CMessagePreFilter: the main window's look at every event of the application before
// it is delivered (PreTranslateMessage). While a recording runs, key events go to the
// recorder. The presses of Escape and Return and every F10 key event meant for the
// main window or its controls are taken here, so no control acts on them; everything
// else goes on as usual, so typing into the page's boxes works. A right-button release
// on the advanced page while not recording is announced for the event list's menu.
#pragma once

#include <QObject>
#include <QPoint>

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

    QWidget& m_Window;
    CMacroPage& m_Page;
};
