// SPDX-License-Identifier: GPL-2.0-or-later
// Recording's keyboard capture on an X server (see X11KeyboardCapture.h).
#include "platform/keyboard/X11KeyboardCapture.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include "platform/keyboard/X11KeyTable.h"

X11KeyboardCapture::X11KeyboardCapture(QWidget& window) : m_Window(window)
{
    if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        m_pDisplay = x11->display();
}

X11KeyboardCapture::~X11KeyboardCapture() { Stop(); }

bool X11KeyboardCapture::Start(std::string& reason)
{
    if (m_bActive)
        return true;
    if (!m_pDisplay) {
        reason = "no X11 display";
        m_Refusal = CaptureRefusal::Unavailable;
        return false;
    }
    QWindow* handle = m_Window.windowHandle();
    if (!handle || !m_Window.isVisible() || m_Window.isMinimized()) {
        reason = "the window is not viewable";
        m_Refusal = CaptureRefusal::WindowHidden;
        return false;
    }
    // Ask the server first: the toolkit's own grab does not say whether it succeeded.
    if (!handle->setKeyboardGrabEnabled(true)) {
        reason = "another client holds the keyboard";
        m_Refusal = CaptureRefusal::KeyboardHeld;
        return false;
    }
    m_Window.grabKeyboard();
    // The toolkit does not always see a repeated release as a repeat (keys that come
    // through the grab): with detectable auto-repeat the server sends none.
    Bool supported = False;
    m_bRepeatWasDetectable = XkbGetDetectableAutoRepeat(m_pDisplay, &supported) == True;
    XkbSetDetectableAutoRepeat(m_pDisplay, True, &supported);
    XFlush(m_pDisplay);
    m_bActive = true;
    return true;
}

void X11KeyboardCapture::Stop()
{
    if (!m_bActive)
        return;
    m_bActive = false;
    if (m_pDisplay && !m_bRepeatWasDetectable) {
        Bool supported = False;
        XkbSetDetectableAutoRepeat(m_pDisplay, False, &supported);
    }
    m_Window.releaseKeyboard();
    if (QWindow* handle = m_Window.windowHandle())
        handle->setKeyboardGrabEnabled(false);
    if (m_pDisplay)
        XFlush(m_pDisplay); // the server hears of it now, not at the next request
}

uint8_t X11KeyboardCapture::VirtualKeyOf(uint32_t nativeScanCode, uint32_t nativeKey) const
{
    // Shift and the layout's other levels change the symbol (a for A, exclam for 1);
    // the virtual key belongs to the key, so take the symbol of its first level.
    if (m_pDisplay && nativeScanCode >= 8 && nativeScanCode <= 255 && !IsKeypadKeysym(nativeKey)) {
        const KeySym base = XkbKeycodeToKeysym(m_pDisplay, static_cast<KeyCode>(nativeScanCode), 0, 0);
        if (base != NoSymbol)
            return VirtualKeyFromKeysym(static_cast<uint32_t>(base));
    }
    return VirtualKeyFromKeysym(nativeKey);
}
