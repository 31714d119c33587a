// SPDX-License-Identifier: GPL-2.0-or-later
// Hyprland's event socket (socket2) as text, without the socket: lines "EVENT>>DATA",
// and the focused window that "activewindow>>CLASS,TITLE" names. Tests feed recorded
// lines straight in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "seams/FocusSource.h"

// Cuts the stream into lines, however the reads split it.
class HyprlandLineReader {
public:
    // Titles are free text of any length; the class comes first, so a longer line keeps
    // its first MAX_LINE bytes and the rest is dropped.
    static constexpr std::size_t MAX_LINE = 4096;

    void Feed(std::string_view bytes);
    // The next whole line without its newline, oldest first.
    std::optional<std::string> Next();

private:
    std::string m_buffer;   // whole lines and the start of the next
    bool m_bSkipping = false; // the rest of an over-long line is being dropped
};

// The focused window of an "activewindow" line: its class (a native client's app_id, an
// Xwayland client's WM_CLASS class), empty when no window has the focus. Nothing for
// every other line.
std::optional<FocusedWindow> FocusFromHyprlandLine(std::string_view line);

// The focused window of the reply to "j/activewindow" on Hyprland's request socket (a
// JSON object, empty when no window has the focus). Nothing when it is not JSON.
std::optional<FocusedWindow> FocusFromHyprlandReply(std::string_view json);
