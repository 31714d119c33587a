// SPDX-License-Identifier: GPL-2.0-or-later
// Recording's keyboard on Qt's native Wayland platform (see WaylandKeyboardCapture.h).
#include "platform/keyboard/WaylandKeyboardCapture.h"

#include <QWidget>

#include "platform/keyboard/EvdevKeyTable.h"
#include "platform/keyboard/X11KeyTable.h"

namespace {

// XKB numbers the evdev codes from 8.
constexpr uint32_t XKB_EVDEV_OFFSET = 8;

} // namespace

bool WaylandKeyboardCapture::Start(std::string& reason)
{
    if (!m_Window.isVisible() || m_Window.isMinimized()) {
        reason = "the window is not viewable";
        return false;
    }
    // Keys reach a Wayland client only while its window has the keyboard focus.
    m_Window.activateWindow();
    m_bActive = true;
    return true;
}

uint8_t WaylandKeyboardCapture::VirtualKeyOf(uint32_t nativeScanCode, uint32_t nativeKey) const
{
    // The keypad follows Num Lock (KP_7 or KP_Home), as the X11 capture takes it.
    if (nativeScanCode >= XKB_EVDEV_OFFSET && !IsKeypadKeysym(nativeKey))
        return VirtualKeyFromEvdev(nativeScanCode - XKB_EVDEV_OFFSET);
    return VirtualKeyFromKeysym(nativeKey);
}
