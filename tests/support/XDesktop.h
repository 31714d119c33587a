// SPDX-License-Identifier: GPL-2.0-or-later
// A small X desktop for tests on a private X server: openbox, which keeps
// _NET_ACTIVE_WINDOW and _NET_CLIENT_LIST as every desktop's window manager does, and a
// client that opens plain windows with a WM_CLASS and activates them as a pager does.
#pragma once

#include <string>
#include <sys/types.h>

struct _XDisplay;

// openbox on display, ended with the object.
class Openbox {
public:
    explicit Openbox(const std::string& display);
    ~Openbox();
    Openbox(const Openbox&) = delete;
    Openbox& operator=(const Openbox&) = delete;
    // Whether it runs and manages the display (false: not installed, or it ended).
    bool Started() const;

private:
    pid_t m_pid = -1;
    bool m_bManaging = false;
};

class XWindowClient {
public:
    explicit XWindowClient(const std::string& display);
    ~XWindowClient();
    XWindowClient(const XWindowClient&) = delete;
    XWindowClient& operator=(const XWindowClient&) = delete;
    bool Connected() const { return m_display != nullptr; }

    // A mapped 200 x 100 window with that WM_CLASS.
    unsigned long Open(const char* instance, const char* className);
    // Asks until the window manager names the window active (10 s at most).
    bool Activate(unsigned long window);

private:
    unsigned long ActiveWindow();

    _XDisplay* m_display;
};
