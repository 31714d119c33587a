// SPDX-License-Identifier: GPL-2.0-or-later
// Where the focused application comes from on this desktop, chosen once at start-up
// like the desktop settings.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/session/DesktopSession.h"
#include "seams/FocusSource.h"
#include "seams/Result.h"

// --focus-source: Auto picks from the session; the others name one source.
enum class FocusSourceKind { Auto, X11, Gnome, Kde, Sway, Hyprland, Wlr, None };

// "auto", "x11", "gnome", "kde", "sway", "hyprland", "wlr" or "none"; nothing for anything else.
std::optional<FocusSourceKind> ParseFocusSource(std::string_view name);
std::string_view FocusSourceName(FocusSourceKind kind);

// The sources to try, in order. On a Wayland desktop its own source comes first (it sees
// the Xwayland windows too, so one source reports each change); the X server (Xwayland)
// still sees the X applications, most games among them, so it is the fallback. Any
// other Wayland desktop may be wlroots-based and publish its windows; one that does not
// fails that source's start, and the X server follows.
std::vector<FocusSourceKind> FocusSourceCandidates(FocusSourceKind option, const DesktopSession& session);

// Auto keeps the first candidate that starts; a named source is used as it is. No
// source, with the reasons of those that failed, when none starts (the profile is then
// left alone); a session with nothing to try (no display, or none) is no failure. news
// hears what a source learns after it started (an extension to enable, KWin refusing its
// script, a compositor closing its socket).
StartedFocusSource StartFocusSource(FocusSourceKind option, const DesktopSession& session,
                                    FocusSource::Listener listener, const FocusSource::NewsListener& news = {});
