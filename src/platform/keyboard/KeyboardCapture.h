// SPDX-License-Identifier: GPL-2.0-or-later
// KeyboardCapture: while a macro is recorded, every key of the desktop goes to the main
// window and nowhere else, and each key is named by the Windows virtual-key code that
// macro files store. X11 grabs the keyboard; Windows installs a low-level hook; Qt's
// native Wayland platform offers no grab, so there only the window's own keys count.
#pragma once

#include <cstdint>
#include <string>

// Why the keyboard could not be had, as the user is told.
enum class CaptureRefusal {
    Unavailable,  // the platform gives this program no way to take it (no X display)
    WindowHidden, // the window is not on screen
    KeyboardHeld, // another program holds it
};

class QWidget;

class KeyboardCapture {
public:
    virtual ~KeyboardCapture() = default;
    // Takes the keyboard for the main window. False, with a readable reason, when it
    // cannot be had (another client holds it, the window is not viewable); nothing is
    // captured then. Starting while capturing keeps the capture.
    virtual bool Start(std::string& reason) = 0;
    // What kept the last Start from taking the keyboard.
    virtual CaptureRefusal Refusal() const { return CaptureRefusal::Unavailable; }
    // Gives the keyboard back; harmless when not capturing.
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
    // The virtual-key code of a key event the window received, from the event's native
    // scan code and native key (X11: keycode and keysym; Windows: 0 and the virtual
    // key). Left and right modifiers stay distinct. 0 for a key without a code.
    virtual uint8_t VirtualKeyOf(uint32_t nativeScanCode, uint32_t nativeKey) const = 0;
    // True where only keys typed into the main window are recorded (Wayland): the page
    // says so while recording.
    virtual bool OnlyWindowKeys() const { return false; }
};
