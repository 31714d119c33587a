// SPDX-License-Identifier: GPL-2.0-or-later
// X11KeyboardCapture: recording's keyboard capture on an X server. The main window
// grabs the keyboard through the toolkit (which keeps the grab across its own popups),
// so every key of the X display arrives at the window; keys are named by the keycode's
// unshifted symbol. While it holds the keyboard, a held key repeats as presses alone
// (the keyboard extension's detectable auto-repeat), so no repeated release can pass
// for the real one. Under Wayland only the keys of X applications reach it.
#pragma once

#include "platform/keyboard/KeyboardCapture.h"

class QWidget;
struct _XDisplay;

class X11KeyboardCapture final : public KeyboardCapture {
public:
    explicit X11KeyboardCapture(QWidget& window);
    ~X11KeyboardCapture() override;
    X11KeyboardCapture(const X11KeyboardCapture&) = delete;
    X11KeyboardCapture& operator=(const X11KeyboardCapture&) = delete;

    bool Start(std::string& reason) override;
    void Stop() override;
    bool IsActive() const override { return m_bActive; }
    CaptureRefusal Refusal() const override { return m_Refusal; }
    uint8_t VirtualKeyOf(uint32_t nativeScanCode, uint32_t nativeKey) const override;

private:
    QWidget& m_Window;
    _XDisplay* m_pDisplay = nullptr; // the toolkit's connection; null off X11
    bool m_bActive = false;
    bool m_bRepeatWasDetectable = false; // the connection's setting before the capture
    CaptureRefusal m_Refusal = CaptureRefusal::Unavailable;
};
