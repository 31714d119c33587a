// SPDX-License-Identifier: GPL-2.0-or-later
// The window list a wlroots-family compositor publishes (its foreign-toplevel protocol),
// without the connection: each window's app id and states, changed at once at its "done",
// and which one is activated. Tests feed recorded event sequences straight in.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "seams/FocusSource.h"

class WlrToplevels {
public:
    // A window as the connection names it (its handle's address).
    using Id = std::uintptr_t;

    // A desktop has tens of windows; past this a peer is broken or hostile, and further
    // windows are not followed.
    static constexpr std::size_t MAX_TOPLEVELS = 2048;
    // Rules name applications in a line of config.ini; a longer id keeps its first bytes.
    static constexpr std::size_t MAX_APP_ID = 512;
    // The protocol's state value for "this window has the focus".
    static constexpr std::uint32_t STATE_ACTIVATED = 2;

    // A new window. False when MAX_TOPLEVELS are followed already: the caller lets it go.
    bool Add(Id id);
    // Both wait for the window's Done (the protocol's atomic change). Unknown ids are ignored.
    void AppId(Id id, std::string_view appId);
    void State(Id id, std::span<const std::uint32_t> states);
    void Done(Id id);
    // The window is gone; its id may name a new window afterwards.
    void Closed(Id id);
    // Every window followed, for the connection to let go of them at its end.
    std::vector<Id> Ids() const;

    // Once a batch of events is read: the focused window when it is not the one last
    // given (an empty one when no window is activated), nothing otherwise. The first call
    // always gives it.
    std::optional<FocusedWindow> Settle();

private:
    struct Toplevel {
        std::string appId;
        bool activated = false;
        std::uint64_t activatedAt = 0; // when several are activated (several seats), the latest wins
        std::optional<std::string> pendingAppId;
        std::optional<bool> pendingActivated;
    };

    std::unordered_map<Id, Toplevel> m_toplevels;
    std::uint64_t m_activations = 0;
    std::optional<FocusedWindow> m_told;
};
