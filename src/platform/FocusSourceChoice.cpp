// SPDX-License-Identifier: GPL-2.0-or-later
// Choosing the focus source of this session (see FocusSourceChoice.h).
#include "platform/FocusSourceChoice.h"

#include <cstdlib>
#include <utility>

#include "platform/HyprlandFocusSource.h"
#include "platform/SwayFocusSource.h"
#include "platform/X11FocusSource.h"

namespace {

// Read in both directions, text to kind and kind to text, so each text and each kind appears once.
constexpr std::pair<std::string_view, FocusSourceKind> NAMES[] = {
    {"auto", FocusSourceKind::Auto},
    {"x11", FocusSourceKind::X11},
    {"sway", FocusSourceKind::Sway},
    {"hyprland", FocusSourceKind::Hyprland},
    {"none", FocusSourceKind::None},
};

// Auto and None name no single source and give null.
std::unique_ptr<FocusSource> CreateSource(FocusSourceKind kind)
{
    switch (kind) {
    case FocusSourceKind::X11:
        return std::make_unique<X11FocusSource>();
    case FocusSourceKind::Sway:
        return std::make_unique<SwayFocusSource>();
    case FocusSourceKind::Hyprland:
        return std::make_unique<HyprlandFocusSource>();
    case FocusSourceKind::Auto:
    case FocusSourceKind::None:
        break;
    }
    return nullptr;
}

} // namespace

// The match is exact and case-sensitive: "x11" is found, "X11" gives nothing.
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

// The result is in the order of trying. A named option is returned alone whatever the session
// holds, so its own failure gets reported instead of another source stepping in.
std::vector<FocusSourceKind> FocusSourceCandidates(FocusSourceKind option, const FocusSession& session)
{
    if (option == FocusSourceKind::None)
        return {};
    if (option != FocusSourceKind::Auto)
        return {option};
    std::vector<FocusSourceKind> candidates;
    if (session.sway)
        candidates.push_back(FocusSourceKind::Sway);
    if (session.hyprland)
        candidates.push_back(FocusSourceKind::Hyprland);
    // X11 comes last because a Wayland compositor running Xwayland sets DISPLAY too: with sway and
    // display both set the list is Sway, X11.
    if (session.display)
        candidates.push_back(FocusSourceKind::X11);
    return candidates;
}

std::unique_ptr<FocusSource> StartFocusSource(FocusSourceKind option, FocusSource::Listener listener,
                                              std::string& reason)
{
    // A variable that is set but empty counts as not set.
    auto isSet = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    FocusSession session;
    session.display = isSet("DISPLAY");
    session.sway = isSet("SWAYSOCK");
    session.hyprland = isSet("HYPRLAND_INSTANCE_SIGNATURE");
    const auto candidates = FocusSourceCandidates(option, session);
    for (const FocusSourceKind kind : candidates) {
        auto source = CreateSource(kind);
        std::string why;
        // The listener is passed without being moved, since a later candidate needs it intact if
        // this one fails to start.
        if (source && source->Start(listener, why))
            return source;
        // Failures pile up in order, as "sway: ...; x11: ...", and stay in reason even when a
        // later candidate starts. With no candidates at all, null comes back and reason is
        // untouched.
        reason += (reason.empty() ? "" : "; ") + std::string(FocusSourceName(kind)) + ": " + why;
    }
    return nullptr;
}
