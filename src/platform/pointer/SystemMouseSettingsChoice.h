// SPDX-License-Identifier: GPL-2.0-or-later
// The system pointer settings backend of this desktop, chosen once at start-up.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/session/DesktopSession.h"
#include "seams/SystemMouseSettings.h"

// --desktop-settings: Auto picks from the session; the others name one backend.
enum class DesktopSettings { Auto, Gnome, Kde, X11, None };

// "auto", "gnome", "kde", "x11" or "none"; nothing for anything else.
std::optional<DesktopSettings> ParseDesktopSettings(std::string_view name);

// The backends to try, in order, for this option and the session's desktops and type.
// On Wayland the X server is only XWayland, so it is never a fallback there.
std::vector<DesktopSettings> DesktopSettingsCandidates(DesktopSettings option, const DesktopSession& session);

// Windows: SystemParametersInfoW. Elsewhere: Auto tries the session's candidates and keeps
// the first whose pointer speed can be read; a named backend is used as it is (its gets
// fail where it has nothing to change). Null for None, or when no candidate answers:
// then nothing is ever changed.
std::unique_ptr<SystemMouseSettings> CreateSystemMouseSettings(DesktopSettings option, const DesktopSession& session);
