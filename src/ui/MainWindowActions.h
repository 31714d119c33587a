// SPDX-License-Identifier: GPL-2.0-or-later
// What the main window's rooms ask of the window: the mouse handling, the function menus
// and the macro page reach it only through this interface, never through its class.
#pragma once

#include "ui/MacroPageActions.h"
#include "ui/ProfileUi.h"

// The part of the window a change asks to redraw. The advanced page redraws only its
// repaint region, so the child controls placed on it do not flicker.
enum class RepaintArea { Whole, AdvancedRegion };

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

// The warning window's results; they are also its two buttons' hover values.
inline constexpr int WARNING_RESULT_OK = 1;
inline constexpr int WARNING_RESULT_CANCEL = 2;

// What the mouse handling asks of the main window.
class MainWindowActions : public ProfileUi {
public:
    // Invalidate (erasing) and repaint at once, as a hover change does.
    virtual void RepaintNow(RepaintArea area) = 0;
    // Invalidate; the paint follows from the event loop.
    virtual void Invalidate(RepaintArea area) = 0;
    // Moves the frameless window with the mouse as if its title bar were held. (x, y)
    // is the press point in client coordinates.
    virtual void StartDrag(int x, int y) = 0;
    // Minimise, hide, and make sure the tray icon is there (the window's close).
    virtual void HideToTray() = 0;
    virtual void Minimise() = 0;
    // Starts the colour page's LED preview thread unless one is still running.
    virtual void StartLedPreviewThread() = 0;
    virtual FileDialogs& Dialogs() = 0;
    // The advanced page's macro editor.
    virtual MacroPageActions& MacroPage() = 0;
    // The window's top-left corner on the screen.
    virtual ScreenPoint ScreenOrigin() = 0;
    // Asks, modally, whether the last primary-click button may change: a warning result,
    // or another value when the window was closed some other way.
    virtual int AskPrimaryClickWarning() = 0;
    // Opens the function menu at g_ptMenuPos for g_nMenuSlot.
    virtual void ShowFunctionMenu() = 0;
    // Destroys the open menu and its submenu; nothing when none is open.
    virtual void DestroyFunctionMenu() = 0;
    // Opens the event list's context menu (the window owns both owner-drawn menus) at a
    // screen point; its command comes back to the window's command handler.
    virtual void ShowEventMenu(ScreenPoint at) = 0;
};
