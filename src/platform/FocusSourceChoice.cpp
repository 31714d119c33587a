// SPDX-License-Identifier: GPL-2.0-or-later
// Choosing the focus source of this session (see FocusSourceChoice.h).
#include "platform/FocusSourceChoice.h"

#include <cstdlib>
#include <utility>

#include "platform/X11FocusSource.h"

namespace {

constexpr std::pair<std::string_view, FocusSourceKind> NAMES[] = {
    {"auto", FocusSourceKind::Auto},
    {"x11", FocusSourceKind::X11},
    {"none", FocusSourceKind::None},
};

std::unique_ptr<FocusSource> CreateSource(FocusSourceKind kind)
{
    switch (kind) {
    case FocusSourceKind::X11:
        return std::make_unique<X11FocusSource>();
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
    if (session.display)
        candidates.push_back(FocusSourceKind::X11);
    return candidates;
}

std::unique_ptr<FocusSource> StartFocusSource(FocusSourceKind option, FocusSource::Listener listener,
                                              std::string& reason)
{
    const char* display = std::getenv("DISPLAY");
    FocusSession session;
    session.display = display != nullptr && *display != '\0';
    const auto candidates = FocusSourceCandidates(option, session);
    for (const FocusSourceKind kind : candidates) {
        auto source = CreateSource(kind);
        std::string why;
        if (source && source->Start(listener, why))
            return source;
        reason += (reason.empty() ? "" : "; ") + std::string(FocusSourceName(kind)) + ": " + why;
    }
    return nullptr;
}
