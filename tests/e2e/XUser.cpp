// SPDX-License-Identifier: GPL-2.0-or-later
#include "XUser.h"

#include <cstdlib>
#include <functional>
#include <sstream>
#include <thread>

#include "PollUntil.h"
#include "config/IniFile.h"
#include "platform/X11ErrorTrap.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

using namespace std::chrono_literals;

// Skips the label, then reads x, y, width and height. "A,100,50,40,21,..." gives (100 + 20, 50 +
// 10) = (120, 60), as the halves round down.
Point AreaCentre(const std::filesystem::path& layout, int index)
{
    std::stringstream in(ReadIniString(layout, "BUTTONPOS", std::to_string(index), 256));
    std::string label;
    int v[4] = {};
    std::getline(in, label, ',');
    for (int& n : v) {
        std::string field;
        std::getline(in, field, ',');
        // A missing or non-numeric field becomes 0, so a short line still yields a point.
        n = std::atoi(field.c_str());
    }
    return {v[0] + v[2] / 2, v[1] + v[3] / 2};
}

// XOpenDisplay returns null on failure, which is what Connected() reports. The other methods use
// the display directly, so test it first.
XUser::XUser(const std::string& display) : m_pDisplay(XOpenDisplay(display.c_str())) {}

XUser::~XUser()
{
    if (m_pDisplay)
        XCloseDisplay(m_pDisplay);
}

// Each try runs LookForWindow, and the one that succeeds also sets m_Origin and m_Window. On a
// timeout both keep their earlier values. The origin is not followed afterwards if the window
// moves.
bool XUser::FindWindow(const char* title, std::chrono::milliseconds timeout)
{
    return PollUntil([&] { return LookForWindow(title); }, timeout, 100ms);
}

void XUser::MoveTo(Point p)
{
    // -1 means the screen the pointer is on. XTest's last argument is a delay in milliseconds, and
    // CurrentTime is 0, so the event comes at once.
    XTestFakeMotionEvent(m_pDisplay, -1, m_Origin.x + p.x, m_Origin.y + p.y, CurrentTime);
    // Waits until the server has processed the motion, so the pause below starts from there.
    XSync(m_pDisplay, False);
    std::this_thread::sleep_for(60ms); // the window sees where the pointer is first
}

void XUser::Click(Point p, unsigned button)
{
    MoveTo(p);
    // Both halves go out with no pause between them; Press and Release are the pair that leaves
    // time for a drag.
    XTestFakeButtonEvent(m_pDisplay, button, True, CurrentTime);
    XTestFakeButtonEvent(m_pDisplay, button, False, CurrentTime);
    XSync(m_pDisplay, False);
    std::this_thread::sleep_for(200ms);
}

// Leaves the button held on the server until Release is called for the same button.
void XUser::Press(Point p, unsigned button)
{
    MoveTo(p);
    XTestFakeButtonEvent(m_pDisplay, button, True, CurrentTime);
    XSync(m_pDisplay, False);
    std::this_thread::sleep_for(200ms);
}

void XUser::Release(Point p, unsigned button)
{
    // The motion happens with the button still down, which is what makes Press followed by Release
    // a drag.
    MoveTo(p);
    XTestFakeButtonEvent(m_pDisplay, button, False, CurrentTime);
    XSync(m_pDisplay, False);
    std::this_thread::sleep_for(200ms);
}

bool XUser::WaitForMenuAt(Point p, std::chrono::milliseconds timeout)
{
    return PollUntil([&] { return MenuAt(p); }, timeout, 20ms);
}

// Looks at the root's direct children alone: override-redirect windows bypass the window manager,
// so they are not put inside a frame.
bool XUser::MenuAt(Point p)
{
    ::Window root = DefaultRootWindow(m_pDisplay), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(m_pDisplay, root, &root, &parent, &children, &count))
        return false;
    const int x = m_Origin.x + p.x, y = m_Origin.y + p.y;
    // A window may vanish between the query and the attribute call; the trap keeps that X error
    // from reaching Xlib's default handler, which ends the process.
    const XErrorTrap closedMeanwhile(m_pDisplay); // windows close when they will
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes a{};
        // The far edges are exclusive: a menu at x 100 with width 50 covers 100 to 149. Since the
        // parent is the root, a.x and a.y are screen coordinates like x and y.
        found = XGetWindowAttributes(m_pDisplay, children[i], &a) && a.override_redirect &&
                a.map_state == IsViewable && x >= a.x && x < a.x + a.width && y >= a.y && y < a.y + a.height;
    }
    if (children)
        XFree(children);
    return found;
}

std::vector<unsigned long> XUser::Look(Point topLeft, int width, int height)
{
    std::vector<unsigned long> pixels;
    // Reads the root window, so the result includes whatever lies over the utility's window. The
    // rectangle must be fully on the screen, or the server answers BadMatch.
    XImage* image = XGetImage(m_pDisplay, DefaultRootWindow(m_pDisplay), m_Origin.x + topLeft.x,
                              m_Origin.y + topLeft.y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    // Row by row: in a rectangle 10 wide, pixel (3, 2) lands at index 2 * 10 + 3 = 23.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(XGetPixel(image, x, y));
    XDestroyImage(image);
    return pixels;
}

bool XUser::WaitForChange(Point topLeft, int width, int height, const std::vector<unsigned long>& before,
                          std::chrono::milliseconds timeout)
{
    // Compares whole vectors, so the rectangle must have the size before was taken with; another
    // size differs at once.
    return PollUntil([&] { return Look(topLeft, width, height) != before; }, timeout, 50ms);
}

void XUser::Key(unsigned long keysym, bool press)
{
    // A keysym maps to a physical key without its modifiers: XK_A presses the same key as XK_a,
    // and Shift needs a call of its own.
    XTestFakeKeyEvent(m_pDisplay, XKeysymToKeycode(m_pDisplay, keysym), press ? True : False, CurrentTime);
    XSync(m_pDisplay, False);
}

void XUser::Tap(unsigned long keysym)
{
    Key(keysym, true);
    Key(keysym, false);
    std::this_thread::sleep_for(100ms);
}

namespace {

// The window's title: _NET_WM_NAME (UTF-8, what Qt sets for every title) or WM_NAME.
std::string WindowTitle(Display* display, ::Window window)
{
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The length counts 32-bit units, so 1024 reads up to 4096 bytes of title. The type and format
    // tests reject a property that is not UTF-8 text.
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &items, &after, &data)
            == Success
        && data && type == utf8 && format == 8)
        title.assign(reinterpret_cast<const char*>(data), items);
    if (data)
        XFree(data);
    char* name = nullptr;
    // WM_NAME is asked for when the first property gave nothing, either absent or empty.
    if (title.empty() && XFetchName(display, window, &name) && name)
        title = name;
    if (name)
        XFree(name);
    return title;
}

} // namespace

bool XUser::LookForWindow(const char* title)
{
    // Covers the whole search, in which windows can close between being listed and being asked for
    // title or attributes.
    const XErrorTrap closedMeanwhile(m_pDisplay);
    const ::Window root = DefaultRootWindow(m_pDisplay);
    // A window manager keeps the client inside a frame of its own: look a few levels down.
    std::function<bool(::Window, int)> search = [&](::Window parentWindow, int depth) {
        ::Window rootReturn = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_pDisplay, parentWindow, &rootReturn, &parent, &children, &count))
            return false;
        bool found = false;
        for (unsigned i = 0; i < count && !found; ++i) {
            XWindowAttributes attributes{};
            // A window with the right title that is not viewable does not count; the search goes
            // on into its children.
            if (WindowTitle(m_pDisplay, children[i]) == title
                && XGetWindowAttributes(m_pDisplay, children[i], &attributes) && attributes.map_state == IsViewable) {
                ::Window child = 0;
                // Translates the window's own (0, 0) to root coordinates. Its attributes would
                // give a position relative to the parent, which is wrong inside a window manager's
                // frame.
                XTranslateCoordinates(m_pDisplay, children[i], root, 0, 0, &m_Origin.x, &m_Origin.y, &child);
                m_Window = children[i];
                found = true;
            } else if (depth > 0) {
                found = search(children[i], depth - 1);
            }
        }
        if (children)
            XFree(children);
        return found;
    };
    // Depth 2 covers three levels: the root's children, their children and one level more.
    return search(root, 2);
}

// Needs a successful FindWindow, as m_Window is 0 until then. A missing or differently typed
// property gives an empty list.
std::vector<std::pair<long, long>> XUser::IconSizes()
{
    const XErrorTrap closedMeanwhile(m_pDisplay);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<std::pair<long, long>> sizes;
    // Format 32 comes as longs: width, height, then width * height pixels, per image.
    if (XGetWindowProperty(m_pDisplay, m_Window, XInternAtom(m_pDisplay, "_NET_WM_ICON", False), 0, 1L << 24, False,
                           XA_CARDINAL, &type, &format, &items, &after, &data)
            == Success
        && data && format == 32) {
        const auto* values = reinterpret_cast<const long*>(data);
        // Stops when fewer than two values remain, so a width is not read without its height.
        for (unsigned long at = 0; at + 2 <= items;) {
            const long width = values[at], height = values[at + 1];
            // A size that is not positive cannot be used to find the next image, so the walk ends
            // with what it has.
            if (width <= 0 || height <= 0)
                break;
            sizes.emplace_back(width, height);
            // Steps over the header and the pixels: a 16 x 16 image takes 2 + 256 = 258 values, so
            // the next one starts at index 258.
            at += 2 + static_cast<unsigned long>(width * height);
        }
    }
    if (data)
        XFree(data);
    return sizes;
}
