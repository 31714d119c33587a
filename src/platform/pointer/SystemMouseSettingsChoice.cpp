// SPDX-License-Identifier: GPL-2.0-or-later
// Choosing this desktop's pointer settings backend (see SystemMouseSettingsChoice.h).
#include "platform/pointer/SystemMouseSettingsChoice.h"

#include <string>

#ifdef _WIN32
#include "platform/windows/WindowsMouseSettings.h"
#else
#include "platform/pointer/GnomeMouseSettings.h"
#include "platform/pointer/KdeMouseSettings.h"
#include "platform/pointer/X11MouseSettings.h"
#endif

// Turns the option name into a value, then that value and the session into a backend. Off Windows,
// an explicit choice is created without a check, whereas Auto walks the candidate list and reads
// the pointer speed from each backend until one succeeds. The list order therefore decides which
// backend wins.
std::optional<DesktopSettings> ParseDesktopSettings(std::string_view name)
{
    static constexpr std::pair<std::string_view, DesktopSettings> NAMES[] = {
        {"auto", DesktopSettings::Auto}, {"gnome", DesktopSettings::Gnome}, {"kde", DesktopSettings::Kde},
        {"x11", DesktopSettings::X11},   {"none", DesktopSettings::None},
    };
    for (const auto& [text, value] : NAMES)
        if (text == name)
            return value;
    return std::nullopt;
}

// For Auto, a session that lists GNOME on X11 gives Gnome, then X11; on Wayland it gives Gnome
// alone. A Wayland session with neither desktop gives an empty list.
std::vector<DesktopSettings> DesktopSettingsCandidates(DesktopSettings option, const DesktopSession& session)
{
    if (option == DesktopSettings::None)
        return {};
    if (option != DesktopSettings::Auto)
        return {option};
    std::vector<DesktopSettings> candidates;
    if (session.ListsDesktop("GNOME"))
        candidates.push_back(DesktopSettings::Gnome);
    if (session.ListsDesktop("KDE"))
        candidates.push_back(DesktopSettings::Kde);
    if (!session.SessionTypeIs("wayland"))
        candidates.push_back(DesktopSettings::X11);
    return candidates;
}

#ifdef _WIN32

// Any option but None, even the name of another desktop, gives the Windows backend here.
std::unique_ptr<SystemMouseSettings> CreateSystemMouseSettings(DesktopSettings option, const DesktopSession&)
{
    if (option == DesktopSettings::None)
        return nullptr;
    return std::make_unique<WindowsMouseSettings>();
}

#else

namespace {

std::unique_ptr<SystemMouseSettings> CreateBackend(DesktopSettings which)
{
    switch (which) {
    case DesktopSettings::Gnome:
        return std::make_unique<GnomeMouseSettings>();
    case DesktopSettings::Kde:
        return std::make_unique<KdeMouseSettings>();
    case DesktopSettings::X11:
        return std::make_unique<X11MouseSettings>();
    case DesktopSettings::Auto:
    case DesktopSettings::None:
        break;
    }
    return nullptr;
}

} // namespace

std::unique_ptr<SystemMouseSettings> CreateSystemMouseSettings(DesktopSettings option, const DesktopSession& session)
{
    const auto candidates = DesktopSettingsCandidates(option, session);
    // Here the list holds the one named backend, or nothing for None.
    if (option != DesktopSettings::Auto)
        return candidates.empty() ? nullptr : CreateBackend(candidates.front());
    for (const DesktopSettings which : candidates) {
        auto backend = CreateBackend(which);
        int speed = 0;
        // This read is the probe, and its value is dropped. A backend that fails it is destroyed
        // at the end of the pass, before the next one is created.
        if (backend && backend->GetPointerSpeed(speed))
            return backend;
    }
    return nullptr;
}

#endif
