// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's look at every event before delivery (see MessagePreFilter.h).
#include "ui/macropage/qt/MessagePreFilter.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "macros/RecordingState.h"
#include "ui/access/qt/AreaKeys.h"
#include "ui/access/qt/SkinnedAreas.h"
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
    // Taken all the same, so no control acts on them; the window's own focus (a painted
    // area) gets what a key means there.
    const bool toWindow = type == QEvent::KeyPress && QApplication::focusWidget() == &m_Window;
    if (code == Qt::Key_F10) {
        if (toWindow && key.modifiers() == Qt::ShiftModifier)
            OpenContextMenuFromKeyboard();
        // Shift+F10 on a control asks it for its menu (the event list's).
        return toWindow || key.modifiers() != Qt::ShiftModifier;
    }
    if (type != QEvent::KeyPress || (code != Qt::Key_Escape && code != Qt::Key_Return && code != Qt::Key_Enter))
        return false;
    if (toWindow && code != Qt::Key_Escape) {
        if (SkinnedAreas* areas = AsSkinnedAreas(&m_Window))
            HandleAreaKey(m_Window, *areas, code, key.modifiers() & ~Qt::KeypadModifier);
    }
    return true;
}

void CMessagePreFilter::OpenContextMenuFromKeyboard()
{
    // What the Menu key does: the window's context menu, or a focused slot's menu.
    const QPoint centre = m_Window.rect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, centre, m_Window.mapToGlobal(centre));
    QCoreApplication::sendEvent(&m_Window, &menu);
}
