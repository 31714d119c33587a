// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pointer/SystemMouseSettingsChoice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#ifdef _WIN32
#include "platform/windows/WindowsMouseSettings.h"
#else
#include "platform/pointer/GnomeMouseSettings.h"
#include "platform/pointer/KdeMouseSettings.h"
#include "platform/pointer/X11MouseSettings.h"
#endif

namespace {

bool SameText(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

bool ListsDesktop(std::string_view desktops, std::string_view name)
{
    while (true) {
        const auto colon = desktops.find(':');
        if (SameText(desktops.substr(0, colon), name))
            return true;
        if (colon == std::string_view::npos)
            return false;
        desktops.remove_prefix(colon + 1);
    }
}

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

std::vector<DesktopSettings> DesktopSettingsCandidates(DesktopSettings option, std::string_view currentDesktop,
                                                       std::string_view sessionType)
{
    if (option == DesktopSettings::None)
        return {};
    if (option != DesktopSettings::Auto)
        return {option};
    std::vector<DesktopSettings> candidates;
    if (ListsDesktop(currentDesktop, "GNOME"))
        candidates.push_back(DesktopSettings::Gnome);
    if (ListsDesktop(currentDesktop, "KDE"))
        candidates.push_back(DesktopSettings::Kde);
    if (!SameText(sessionType, "wayland"))
        candidates.push_back(DesktopSettings::X11);
    return candidates;
}

#ifdef _WIN32

std::unique_ptr<SystemMouseSettings> CreateSystemMouseSettings(DesktopSettings option)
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

std::string_view Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

} // namespace

std::unique_ptr<SystemMouseSettings> CreateSystemMouseSettings(DesktopSettings option)
{
    const auto candidates =
        DesktopSettingsCandidates(option, Environment("XDG_CURRENT_DESKTOP"), Environment("XDG_SESSION_TYPE"));
    if (option != DesktopSettings::Auto)
        return candidates.empty() ? nullptr : CreateBackend(candidates.front());
    for (const DesktopSettings which : candidates) {
        auto backend = CreateBackend(which);
        int speed = 0;
        if (backend && backend->GetPointerSpeed(speed))
            return backend;
    }
    return nullptr;
}

#endif
