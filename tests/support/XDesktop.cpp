// SPDX-License-Identifier: GPL-2.0-or-later
// A small X desktop for tests (see XDesktop.h).
#include "XDesktop.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string_view>
#include <thread>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// Runs a window manager as a child process and talks to the same display as an ordinary X client.
// The two sides meet only through properties on the root window: the window manager publishes its
// presence and the active window there, and this code polls them. Activation goes the other way,
// as a client message to the root window. Every wait has a deadline, so a missing or stuck window
// manager yields false instead of a hang.
extern char** environ;

using namespace std::chrono_literals;

namespace {

constexpr auto TIMEOUT = 10s;

// A window manager announces itself on the root window with _NET_SUPPORTING_WM_CHECK.
bool WindowManagerRuns(const std::string& display)
{
    // A connection of its own for each question, so nothing stays open between polls. A display
    // that cannot be opened counts as not managed.
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return false;
    const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Success alone is also returned for a property that does not exist. The item count of 1 is
    // what proves that a window id is stored there.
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
    // The child gets a copy of the environment with DISPLAY replaced. The old entry is dropped
    // first, since with two entries a lookup could find the wrong one. This process keeps its own
    // DISPLAY.
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("DISPLAY=", 0) != 0)
            environment.emplace_back(*e);
    environment.push_back("DISPLAY=" + display);
    // These pointers refer into the strings of environment, so they are collected only after the
    // last push_back, when no reallocation can move the strings any more.
    std::vector<char*> env;
    for (std::string& e : environment)
        env.push_back(e.data());
    env.push_back(nullptr);
    const char* argv[] = {"openbox", "--sm-disable", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // A failed spawn leaves m_pid at -1, which skips the waiting loop and makes Started() false.
    if (posix_spawnp(&m_pid, "openbox", &actions, nullptr, const_cast<char**>(argv), env.data()) != 0)
        m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    for (auto end = std::chrono::steady_clock::now() + TIMEOUT;
         m_pid > 0 && !m_bManaging && std::chrono::steady_clock::now() < end;) {
        // WNOHANG returns 0 while openbox still runs. Its own pid means that it ended and is now
        // reaped, so m_pid is cleared to keep the destructor from signalling a pid the system may
        // reuse.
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

XClient::XClient(const std::string& display) : m_pDisplay(XOpenDisplay(display.c_str())) {}

XClient::~XClient()
{
    if (m_pDisplay)
        XCloseDisplay(m_pDisplay);
}

// Needs an open connection. The class hint and title are set before the window is mapped, so the
// window manager finds them when it first handles the window.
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
    // For format 32 Xlib takes the data as longs: l[0] is the source of the request, l[1] its
    // timestamp.
    event.xclient.data.l[0] = 2; // from a pager: honoured without focus-stealing rules
    event.xclient.data.l[1] = CurrentTime;
    // The window manager selects these redirect and notify events on the root window, so this mask
    // is what makes the message reach it.
    XSendEvent(m_pDisplay, DefaultRootWindow(m_pDisplay), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XSync(m_pDisplay, False);
}

// Sends the request again on every round, about 20 times a second, because a single one may arrive
// before the window manager has taken charge of a newly mapped window.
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

// Reads the property from the server on each call, and gives None when it is absent or holds no
// item.
unsigned long XClient::ActiveWindow()
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window window = None;
    // Xlib hands out format 32 items as unsigned longs, even where a long has 64 bits, hence the
    // cast below.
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
