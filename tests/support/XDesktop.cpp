// SPDX-License-Identifier: GPL-2.0-or-later
// A small X desktop for tests (see XDesktop.h).
#include "XDesktop.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <string_view>
#include <thread>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

using namespace std::chrono_literals;

Openbox::Openbox(const std::string& display)
{
    std::vector<std::string> variables{"DISPLAY=" + display};
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (std::string_view(*entry).rfind("DISPLAY=", 0) != 0)
            variables.emplace_back(*entry);
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    char program[] = "openbox", option[] = "--sm-disable";
    char* argv[] = {program, option, nullptr};
    if (posix_spawnp(&m_pid, program, nullptr, nullptr, argv, envp.data()) != 0)
        m_pid = -1;
}

Openbox::~Openbox()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
}

bool Openbox::Started() const
{
    std::this_thread::sleep_for(100ms); // a missing program ends at once (exit 127)
    return m_pid > 0 && ::waitpid(m_pid, nullptr, WNOHANG) == 0;
}

XClient::XClient(const std::string& display) : m_pDisplay(XOpenDisplay(display.c_str())) {}

XClient::~XClient()
{
    if (m_pDisplay)
        XCloseDisplay(m_pDisplay);
}

unsigned long XClient::Open(const char* instance, const char* className)
{
    const Window window = XCreateSimpleWindow(m_pDisplay, DefaultRootWindow(m_pDisplay), 10, 10, 200, 100, 0, 0, 0);
    XClassHint hint{const_cast<char*>(instance), const_cast<char*>(className)};
    XSetClassHint(m_pDisplay, window, &hint);
    XStoreName(m_pDisplay, window, instance);
    XMapWindow(m_pDisplay, window);
    XFlush(m_pDisplay);
    return window;
}

void XClient::RequestActivation(unsigned long window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_pDisplay, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // from a pager: honoured without focus-stealing rules
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_pDisplay, DefaultRootWindow(m_pDisplay), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XSync(m_pDisplay, False);
}

bool XClient::Activate(unsigned long window)
{
    for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;) {
        RequestActivation(window);
        std::this_thread::sleep_for(50ms);
        if (ActiveWindow() == window)
            return true;
    }
    return false;
}

unsigned long XClient::ActiveWindow()
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window window = None;
    if (XGetWindowProperty(m_pDisplay, DefaultRootWindow(m_pDisplay),
                           XInternAtom(m_pDisplay, "_NET_ACTIVE_WINDOW", False), 0, 1, False, XA_WINDOW, &type,
                           &format, &count, &after, &data)
            == Success
        && count == 1)
        window = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return window;
}
