// SPDX-License-Identifier: GPL-2.0-or-later
// WaylandKeyboardCapture: recording's keyboard on Qt's native Wayland platform. No
// Wayland client may take the keyboard, so the keys recorded are those typed into the
// main window; each is named by its evdev code, so Shift and the layout never change it.
#pragma once

#include "platform/keyboard/KeyboardCapture.h"

class WaylandKeyboardCapture final : public KeyboardCapture {
public:
    explicit WaylandKeyboardCapture(QWidget& window) : m_Window(window) {}

    bool Start(std::string& reason) override;
    void Stop() override { m_bActive = false; }
    bool IsActive() const override { return m_bActive; }
    // Qt's native scan code on Wayland is the XKB keycode: the evdev code + 8.
    uint8_t VirtualKeyOf(uint32_t nativeScanCode, uint32_t nativeKey) const override;
    bool OnlyWindowKeys() const override { return true; }

private:
    QWidget& m_Window;
    bool m_bActive = false;
};
