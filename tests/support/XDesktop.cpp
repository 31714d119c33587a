// SPDX-License-Identifier: GPL-2.0-or-later
#include "XDesktop.h"

#include <chrono>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <string_view>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

using namespace std::chrono_literals;

namespace {

constexpr auto TIMEOUT = 10s;

// A window manager announces itself on the root window with _NET_SUPPORTING_WM_CHECK.
bool WindowManagerRuns(const std::string& display)
{
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return false;
    const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, XA_WINDOW, &type, &format,
                                          &count, &after, &data)
                           == Success
                       && count == 1;
    if (data)
        XFree(data);
    XCloseDisplay(x);
    return found;
}

} // namespace

Openbox::Openbox(const std::string& display)
{
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("DISPLAY=", 0) != 0)
            environment.emplace_back(*e);
    environment.push_back("DISPLAY=" + display);
    std::vector<char*> env;
    for (std::string& e : environment)
        env.push_back(e.data());
    env.push_back(nullptr);
    const char* argv[] = {"openbox", "--sm-disable", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&m_pid, "openbox", &actions, nullptr, const_cast<char**>(argv), env.data()) != 0)
        m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    for (auto end = std::chrono::steady_clock::now() + TIMEOUT;
         m_pid > 0 && !m_bManaging && std::chrono::steady_clock::now() < end;) {
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            m_pid = -1;
            break;
        }
        // Asked every few milliseconds while it sets up, openbox now and then gave up
        // with status 1 and no word: it is given time between the questions.
        std::this_thread::sleep_for(200ms);
        m_bManaging = WindowManagerRuns(display);
    }
}

Openbox::~Openbox()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

bool Openbox::Started() const { return m_pid > 0 && m_bManaging; }

XWindowClient::XWindowClient(const std::string& display) : m_display(XOpenDisplay(display.c_str())) {}

XWindowClient::~XWindowClient()
{
    if (m_display)
        XCloseDisplay(m_display);
}

unsigned long XWindowClient::Open(const char* instance, const char* className)
{
    const Window window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 10, 10, 200, 100, 0, 0, 0);
    XClassHint hint{const_cast<char*>(instance), const_cast<char*>(className)};
    XSetClassHint(m_display, window, &hint);
    XMapWindow(m_display, window);
    XFlush(m_display);
    return window;
}

bool XWindowClient::Activate(unsigned long window)
{
    const Atom active = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
    for (auto end = std::chrono::steady_clock::now() + TIMEOUT; std::chrono::steady_clock::now() < end;) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = active;
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2; // from a pager: honoured without focus-stealing rules
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, DefaultRootWindow(m_display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
        XSync(m_display, False);
        std::this_thread::sleep_for(50ms);
        if (ActiveWindow() == window)
            return true;
    }
    return false;
}

unsigned long XWindowClient::ActiveWindow()
{
    const Atom active = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window window = None;
    if (XGetWindowProperty(m_display, DefaultRootWindow(m_display), active, 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &after, &data)
            == Success
        && count == 1)
        window = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return window;
}
