// SPDX-License-Identifier: GPL-2.0-or-later
// WindowsKeyboardCapture: recording's keyboard capture on Windows, a low-level keyboard
// hook. Every key of the desktop is swallowed and posted to the main window as the key
// message with its (left/right specific) virtual key, so the window's message filter
// records it like any other key message.
#pragma once

#include <cstdint>

#include "platform/keyboard/KeyboardCapture.h"

class WindowsKeyboardCapture final : public KeyboardCapture {
public:
    // window: the main window's HWND.
    explicit WindowsKeyboardCapture(uintptr_t window);
    ~WindowsKeyboardCapture() override;
    WindowsKeyboardCapture(const WindowsKeyboardCapture&) = delete;
    WindowsKeyboardCapture& operator=(const WindowsKeyboardCapture&) = delete;

    bool Start(std::string& reason) override;
    void Stop() override;
    bool IsActive() const override;
    uint8_t VirtualKeyOf(uint32_t nativeScanCode, uint32_t nativeKey) const override;

private:
    uintptr_t m_hWindow;
};
