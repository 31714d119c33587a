// SPDX-License-Identifier: GPL-2.0-or-later
// Choosing the focus source of this session (see FocusSourceChoice.h).
#include "platform/focus/FocusSourceChoice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "platform/focus/GnomeFocusSource.h"
#include "platform/focus/HyprlandFocusSource.h"
#include "platform/focus/KdeFocusSource.h"
#include "platform/focus/SwayFocusSource.h"
#include "platform/focus/WlrFocusSource.h"
#include "platform/focus/X11FocusSource.h"

namespace {

constexpr std::pair<std::string_view, FocusSourceKind> NAMES[] = {
    {"auto", FocusSourceKind::Auto},
    {"x11", FocusSourceKind::X11},
    {"gnome", FocusSourceKind::Gnome},
    {"kde", FocusSourceKind::Kde},
    {"sway", FocusSourceKind::Sway},
    {"hyprland", FocusSourceKind::Hyprland},
    {"wlr", FocusSourceKind::Wlr},
    {"none", FocusSourceKind::None},
};

// Whether the colon-separated desktop names hold name (any letter case).
bool DesktopIs(std::string_view desktops, std::string_view name)
{
    while (!desktops.empty()) {
        const std::size_t colon = desktops.find(':');
        const std::string_view one = desktops.substr(0, colon);
        if (std::ranges::equal(one, name, [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); }))
            return true;
        desktops = colon == std::string_view::npos ? std::string_view() : desktops.substr(colon + 1);
    }
    return false;
}

std::unique_ptr<FocusSource> CreateSource(FocusSourceKind kind)
{
    switch (kind) {
    case FocusSourceKind::X11:
        return std::make_unique<X11FocusSource>();
    case FocusSourceKind::Gnome:
        return std::make_unique<GnomeFocusSource>();
    case FocusSourceKind::Kde:
        return std::make_unique<KdeFocusSource>();
    case FocusSourceKind::Sway:
        return std::make_unique<SwayFocusSource>();
    case FocusSourceKind::Hyprland:
        return std::make_unique<HyprlandFocusSource>();
    case FocusSourceKind::Wlr:
        return std::make_unique<WlrFocusSource>();
    case FocusSourceKind::Auto:
    case FocusSourceKind::None:
        break;
    }
    return nullptr;
}

} // namespace

std::optional<FocusSourceKind> ParseFocusSource(std::string_view name)
{
    for (const auto& [text, value] : NAMES)
        if (text == name)
            return value;
    return std::nullopt;
}

std::string_view FocusSourceName(FocusSourceKind kind)
{
    for (const auto& [text, value] : NAMES)
        if (value == kind)
            return text;
    return {};
}

std::vector<FocusSourceKind> FocusSourceCandidates(FocusSourceKind option, const FocusSession& session)
{
    if (option == FocusSourceKind::None)
        return {};
    if (option != FocusSourceKind::Auto)
        return {option};
    std::vector<FocusSourceKind> candidates;
    if (session.wayland && DesktopIs(session.desktop, "GNOME"))
        candidates.push_back(FocusSourceKind::Gnome);
    if (session.wayland && DesktopIs(session.desktop, "KDE"))
        candidates.push_back(FocusSourceKind::Kde);
    if (session.sway)
        candidates.push_back(FocusSourceKind::Sway);
    if (session.hyprland)
        candidates.push_back(FocusSourceKind::Hyprland);
    // No desktop of its own source: perhaps wlroots-based, publishing its window list.
    if (session.wayland && candidates.empty())
        candidates.push_back(FocusSourceKind::Wlr);
    if (session.display)
        candidates.push_back(FocusSourceKind::X11);
    return candidates;
}

std::unique_ptr<FocusSource> StartFocusSource(FocusSourceKind option, FocusSource::Listener listener,
                                              std::string& reason, const FocusSource::NewsListener& news)
{
    auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value != nullptr ? value : "");
    };
    FocusSession session;
    session.display = !variable("DISPLAY").empty();
    session.wayland = !variable("WAYLAND_DISPLAY").empty();
    session.desktop = variable("XDG_CURRENT_DESKTOP");
    session.sway = !variable("SWAYSOCK").empty();
    session.hyprland = !variable("HYPRLAND_INSTANCE_SIGNATURE").empty();
    const auto candidates = FocusSourceCandidates(option, session);
    for (const FocusSourceKind kind : candidates) {
        auto source = CreateSource(kind);
        if (source)
            source->OnNews(news);
        std::string why;
        if (source && source->Start(listener, why))
            return source;
        reason += (reason.empty() ? "" : "; ") + std::string(FocusSourceName(kind)) + ": " + why;
    }
    return nullptr;
}
