// SPDX-License-Identifier: GPL-2.0-or-later
// A small X desktop on a test's display: openbox, which keeps _NET_ACTIVE_WINDOW and
// _NET_CLIENT_LIST as every desktop's window manager does, and plain windows with a
// WM_CLASS that the test activates as a pager or taskbar would. For the focus tests, the
// window list and the focus-switch benchmark.
#pragma once

#include <string>
#include <sys/types.h>

struct _XDisplay;

// openbox on the display, ended with the object.
class Openbox {
public:
    // Returns once openbox manages the display (10 s at most).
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

// The test's own X client.
class XClient {
public:
    explicit XClient(const std::string& display);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;
    bool Connected() const { return m_pDisplay != nullptr; }

    // A mapped window with this WM_CLASS; its title is the instance.
    unsigned long Open(const char* instance, const char* className);
    // Asks the window manager to activate the window, without waiting.
    void RequestActivation(unsigned long window);
    // Asks until the window manager names the window active (10 s at most).
    bool Activate(unsigned long window);
    unsigned long ActiveWindow();

private:
    _XDisplay* m_pDisplay;
};
