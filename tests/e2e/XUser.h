// SPDX-License-Identifier: GPL-2.0-or-later
// The user at a private X server: finds the utility's window by its title, moves the
// pointer, clicks and types through the XTest extension, as real input arrives.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

struct _XDisplay;

struct Point {
    int x, y;
};

// The centre of an area of a layout file ("label,x,y,width,height,caption,").
Point AreaCentre(const std::filesystem::path& layout, int index);

class XUser {
public:
    explicit XUser(const std::string& display);
    ~XUser();
    XUser(const XUser&) = delete;
    XUser& operator=(const XUser&) = delete;

    bool Connected() const { return m_pDisplay != nullptr; }
    // Waits for a viewable top-level window with this title; points are then relative to
    // its top-left corner.
    bool FindWindow(const char* title, std::chrono::milliseconds timeout);
    void MoveTo(Point p);
    // Moves there, then presses and releases button (1 left, 3 right).
    void Click(Point p, unsigned button = 1);
    // The two halves of a click, for a drag: the pointer moves with the button held.
    void Press(Point p, unsigned button = 1);
    void Release(Point p, unsigned button = 1);
    // Waits until a menu (a viewable override-redirect window) covers the point: a menu
    // opens a moment after the click or the hover that asks for it, longer on a busy machine.
    bool WaitForMenuAt(Point p, std::chrono::milliseconds timeout);
    // What the screen shows in a rectangle (window coordinates), pixel after pixel.
    std::vector<unsigned long> Look(Point topLeft, int width, int height);
    // Waits until the rectangle shows something else than before, an earlier Look of it.
    bool WaitForChange(Point topLeft, int width, int height, const std::vector<unsigned long>& before,
                       std::chrono::milliseconds timeout);
    // The found window's icon as the desktop gets it (_NET_WM_ICON): each image's width
    // and height, in the order given.
    std::vector<std::pair<long, long>> IconSizes();
    // keysym: an X key symbol (XK_a ...).
    void Key(unsigned long keysym, bool press);
    void Tap(unsigned long keysym);

private:
    bool LookForWindow(const char* title);
    bool MenuAt(Point p);

    _XDisplay* m_pDisplay;
    Point m_Origin{0, 0};
    unsigned long m_Window = 0;
};
