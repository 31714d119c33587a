// SPDX-License-Identifier: GPL-2.0-or-later
// The system pointer settings backend of this desktop, chosen once at start-up.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "seams/SystemMouseSettings.h"

// --desktop-settings: Auto picks from the session; the others name one backend.
enum class DesktopSettings { Auto, Gnome, Kde, X11, None };

// "auto", "gnome", "kde", "x11" or "none"; nothing for anything else.
std::optional<DesktopSettings> ParseDesktopSettings(std::string_view name);

// Whether one entry of a colon-separated desktop list ($XDG_CURRENT_DESKTOP, say
// "ubuntu:GNOME") is name, without letter case.
bool ListsDesktop(std::string_view desktops, std::string_view name);

// The backends to try, in order, for this option and session ($XDG_CURRENT_DESKTOP, a
// colon-separated list, and $XDG_SESSION_TYPE). On Wayland the X server is only
// XWayland, so it is never a fallback there.
std::vector<DesktopSettings> DesktopSettingsCandidates(DesktopSettings option, std::string_view currentDesktop,
                                                       std::string_view sessionType);

// Windows: SystemParametersInfoW. Elsewhere: Auto tries the session's candidates and keeps
// the first whose pointer speed can be read; a named backend is used as it is (its gets
// fail where it has nothing to change). Null for None, or when no candidate answers:
// then nothing is ever changed.
std::unique_ptr<SystemMouseSettings> CreateSystemMouseSettings(DesktopSettings option = DesktopSettings::Auto);
