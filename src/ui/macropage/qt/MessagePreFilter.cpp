// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's look at every event before delivery (see MessagePreFilter.h).
#include "ui/macropage/qt/MessagePreFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "macros/RecordingState.h"
#include "ui/macropage/qt/MacroPage.h"
#include "ui/macropage/qt/MacroPageControls.h"
#include "ui/PageState.h"

CMessagePreFilter::CMessagePreFilter(QWidget& window, CMacroPage& page)
    : QObject(&window), m_Window(window), m_Page(page)
{
    qApp->installEventFilter(this);
}

bool CMessagePreFilter::eventFilter(QObject* receiver, QEvent* event)
{
    // Events as they arrive at the main window's native window, before any control
    // sees them: once each, however far a control passes them on. Dialogs and message
    // boxes are windows of their own and keep their keys.
    if (receiver == m_Window.windowHandle())
        return PreTranslateMessage(*event);
    // Hidden or minimised, the window loses its keyboard grab: the recording ends there,
    // whole, rather than going on without keys.
    if (receiver == &m_Window && g_bRecording
        && (event->type() == QEvent::Hide || (event->type() == QEvent::WindowStateChange && m_Window.isMinimized())))
        m_Page.StopRecording();
    return false;
}

bool CMessagePreFilter::IsOnPageControl(const QPointF& position) const
{
    return IsInMacroPageControl(m_Window.childAt(position.toPoint()));
}

bool CMessagePreFilter::PreTranslateMessage(QEvent& event)
{
    const QEvent::Type type = event.type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        // The right button selects nothing and opens no menu on the page's controls; the
        // event list's menu comes from the release below.
        const auto& mouse = static_cast<QMouseEvent&>(event);
        return mouse.button() == Qt::RightButton && IsOnPageControl(mouse.position());
    }
    if (type == QEvent::MouseButtonRelease) {
        const auto& mouse = static_cast<QMouseEvent&>(event);
        if (!g_bRecording && g_nCurPage == PAGE_ADVANCED && mouse.button() == Qt::RightButton)
            emit rightButtonReleased(mouse.globalPosition().toPoint());
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;

    const auto& key = static_cast<QKeyEvent&>(event);
    // While recording every key is the recording's alone: Tab moves no focus, a letter
    // searches no list.
    if (m_Page.RecordKeyEvent(key))
        return true;
    const int code = key.key();
    // Shift+F10 asks the focused control for its menu.
    if (code == Qt::Key_F10)
        return !(key.modifiers() & Qt::ShiftModifier);
    return type == QEvent::KeyPress && (code == Qt::Key_Escape || code == Qt::Key_Return || code == Qt::Key_Enter);
}
