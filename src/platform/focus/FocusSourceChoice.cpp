// SPDX-License-Identifier: GPL-2.0-or-later
// Choosing the focus source of this session (see FocusSourceChoice.h).
#include "platform/focus/FocusSourceChoice.h"

#include <utility>

#include "platform/focus/GnomeFocusSource.h"
#include "platform/focus/HyprlandFocusSource.h"
#include "platform/focus/KdeFocusSource.h"
#include "platform/focus/SwayFocusSource.h"
#include "platform/focus/WlrFocusSource.h"
#include "platform/focus/X11FocusSource.h"

namespace {

// Turns the focus-source option into one running source. The option's text becomes a kind through
// this table, the kind becomes an ordered list of candidates read from the session, and
// StartFocusSource creates and starts them in turn until one succeeds. Nothing is kept between
// calls: the caller owns the source it gets back.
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

std::unique_ptr<FocusSource> CreateSource(FocusSourceKind kind, const DesktopSession& session)
{
    // Auto and None have no class of their own and give null. With no default label, a compiler
    // that checks switches can point out a kind added later.
    switch (kind) {
    case FocusSourceKind::X11:
        return std::make_unique<X11FocusSource>(session.x11Display);
    case FocusSourceKind::Gnome:
        return std::make_unique<GnomeFocusSource>();
    case FocusSourceKind::Kde:
        return std::make_unique<KdeFocusSource>(KWinScriptFolder(session));
    case FocusSourceKind::Sway:
        return std::make_unique<SwayFocusSource>(session.swaySocket);
    case FocusSourceKind::Hyprland:
        return std::make_unique<HyprlandFocusSource>(session);
    case FocusSourceKind::Wlr:
        return std::make_unique<WlrFocusSource>(session.waylandDisplay);
    case FocusSourceKind::Auto:
    case FocusSourceKind::None:
        break;
    }
    return nullptr;
}

} // namespace

std::optional<FocusSourceKind> ParseFocusSource(std::string_view name)
{
    // The match is exact and case-sensitive: "kde" gives Kde, "KDE" gives nothing.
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

std::vector<FocusSourceKind> FocusSourceCandidates(FocusSourceKind option, const DesktopSession& session)
{
    if (option == FocusSourceKind::None)
        return {};
    if (option != FocusSourceKind::Auto)
        return {option};
    const bool wayland = !session.waylandDisplay.empty();
    std::vector<FocusSourceKind> candidates;
    if (wayland && session.ListsDesktop("GNOME"))
        candidates.push_back(FocusSourceKind::Gnome);
    if (wayland && session.ListsDesktop("KDE"))
        candidates.push_back(FocusSourceKind::Kde);
    if (!session.swaySocket.empty())
        candidates.push_back(FocusSourceKind::Sway);
    if (!session.hyprlandSignature.empty())
        candidates.push_back(FocusSourceKind::Hyprland);
    // No desktop of its own source: perhaps wlroots-based, publishing its window list.
    if (wayland && candidates.empty())
        candidates.push_back(FocusSourceKind::Wlr);
    // Last, so it is tried only after the others failed: a Wayland KDE session with an X display
    // gives Kde, then X11; with no Wayland display, Sway socket or Hyprland signature, X11 stands
    // alone.
    if (!session.x11Display.empty())
        candidates.push_back(FocusSourceKind::X11);
    return candidates;
}

StartedFocusSource StartFocusSource(FocusSourceKind option, const DesktopSession& session,
                                    FocusSource::Listener listener, const FocusSource::NewsListener& news)
{
    std::string reasons;
    for (const FocusSourceKind kind : FocusSourceCandidates(option, session)) {
        auto source = CreateSource(kind, session);
        // Set before Start, so that news told during the start already has a hearer.
        if (source)
            source->OnNews(news);
        std::string why;
        // The listener is copied, not moved, because the next candidate needs it if this one
        // fails. A failed source is destroyed before the next is created.
        if (source && source->Start(listener, why))
            return {std::move(source), Result::Success()};
        reasons += (reasons.empty() ? "" : "; ") + std::string(FocusSourceName(kind)) + ": " + why;
    }
    // Each failure adds at least its kind's name, as in "gnome: why; x11: why", so empty reasons
    // mean that there was no candidate at all.
    return {nullptr, reasons.empty() ? Result::Success() : Result::Failure(reasons)};
}
