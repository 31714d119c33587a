// SPDX-License-Identifier: GPL-2.0-or-later
// Host: what the core asks of the window. The Qt layer implements it with queued calls
// onto the window thread; tests record the calls.
#pragma once

#include <string>

enum class HostProgram { Calculator, Terminal };

// What the mouse's own DPI or report-rate switch changed, already stored and saved.
struct MouseSwitch {
    enum class Kind { DpiLevel, UsbSpeed } kind = Kind::DpiLevel;
    int value = 0;   // the new DPI_LEVEL or USB_SPEED, 0..3
    int profile = 0; // the profile whose section it was saved into
};

class Host {
public:
    virtual ~Host() = default;

    // Asks for a repaint of the whole main window. Safe from any thread.
    virtual void RequestRepaint() = 0;

    // A message box owned by the main window with an OK button; blocks until closed.
    // Texts are UTF-8. An empty caption means the application's name.
    virtual void ShowMessage(const std::string& text, const std::string& caption = {}) = 0;
    // The same message box, shown when the window thread gets to it; returns at once.
    // Safe from any thread (a worker's failed save must not wait for a click).
    virtual void ShowMessageLater(const std::string& text, const std::string& caption = {}) = 0;

    // The shutdown routine: tray icon away, driver-exit report, pointer speed back to
    // 10, then the program ends. Every way out goes through here.
    virtual void ExitDriver() = 0;

    // Starts the desktop's calculator or terminal without a shell. Safe from any thread.
    virtual void LaunchProgram(HostProgram program) = 0;

    // Opens an address in the desktop's browser.
    virtual void OpenUrl(const std::string& url) = 0;

    // Tells the user what the mouse's own switch changed (a desktop notification).
    // Safe from any thread; returns at once.
    virtual void NotifyMouseSwitch(const MouseSwitch& change) = 0;
};
