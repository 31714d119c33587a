// SPDX-License-Identifier: GPL-2.0-or-later
// What the user is told while the mouse is away or may not be opened, in the window's
// language: the texts, and the one-time notice of an apply without the mouse.
#pragma once

#include <string>

// An apply while the mouse is not connected: the settings are kept for its arrival.
std::string MouseNotConnectedText(bool english);
// Whether the mouse can be used: what the main page's state line and the tray icon's
// tooltip say.
enum class MouseConnection { Connected, NotConnected, NoAccess };
MouseConnection CurrentMouseConnection();
// The state in a few words (the tooltip's second line).
std::string MouseStateText(MouseConnection state, bool english);
// The main page's line: the state, and for a mouse it may not open, that a click helps.
std::string MouseStateLine(MouseConnection state, bool english);
// A click on the state line: what the user can do about a missing or refused mouse
// (through the host); nothing while it is connected.
void ExplainMouseState();
// The mouse is there but its node may not be opened: the rule that grants access, how
// to make it take effect, and that a remote session never gets it.
std::string MouseAccessDeniedText(bool english, const std::string& rulePath);

// After an apply: when the mouse is not connected, tells the user so (through the
// host), once until the mouse next arrives.
void TellIfMouseNotConnected();
// The mouse arrived (or the program starts over, in tests): the next apply without it
// tells the user again.
void ResetMouseMessages();
