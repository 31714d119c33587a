// SPDX-License-Identifier: GPL-2.0-or-later
// The user at a Wayland compositor: a virtual pointer and a virtual keyboard (the
// wlroots protocols a headless sway offers), so clicks and keys arrive through the
// compositor as a real mouse's and keyboard's do, for native and Xwayland windows alike.
#pragma once

#include <cstdint>
#include <string>

#include "XUser.h"

struct wl_display;
struct wl_proxy;

class WaylandUser {
public:
    // socket: the compositor's Wayland socket (an absolute path); screen: the output's size.
    WaylandUser(const std::string& socket, int screenWidth, int screenHeight);
    ~WaylandUser();
    WaylandUser(const WaylandUser&) = delete;
    WaylandUser& operator=(const WaylandUser&) = delete;

    // Empty when both devices exist; else what is missing.
    const std::string& Error() const { return m_Error; }

    // Points are relative to the origin (a window's top-left on the screen).
    void SetOrigin(Point origin) { m_Origin = origin; }
    void MoveTo(Point p);
    void Click(Point p);
    // code: a Linux input key code (KEY_A ...).
    void Key(uint32_t code, bool press);

private:
    bool Bind();
    bool SendKeymap();
    void Flush();

    wl_display* m_pDisplay = nullptr;
    wl_proxy* m_pSeat = nullptr;
    wl_proxy* m_pPointerManager = nullptr;
    wl_proxy* m_pKeyboardManager = nullptr;
    wl_proxy* m_pPointer = nullptr;
    wl_proxy* m_pKeyboard = nullptr;
    int m_nWidth, m_nHeight;
    Point m_Origin{0, 0};
    std::string m_Error;
};
