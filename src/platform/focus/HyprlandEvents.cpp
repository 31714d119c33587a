// SPDX-License-Identifier: GPL-2.0-or-later
// Hyprland's event lines (see HyprlandEvents.h).
#include "platform/focus/HyprlandEvents.h"

#include <QJsonDocument>
#include <QJsonObject>

// Gathers Hyprland's byte stream into lines and reads the focused window's class from an event
// line or a JSON reply. Feed takes chunks cut anywhere and keeps an unfinished line until its
// newline comes; Next hands out finished lines in order until none is left. A line longer than
// MAX_LINE is cut there and its remainder dropped, across several Feed calls if needed.
void HyprlandLineReader::Feed(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view part = bytes.substr(0, end == std::string_view::npos ? bytes.size() : end + 1);
        bytes.remove_prefix(part.size());
        if (m_bSkipping) {
            m_bSkipping = part.back() != '\n';
            continue;
        }
        // Only the line being gathered counts against the limit, not whole lines waiting.
        const std::size_t lineStart = m_buffer.rfind('\n') + 1; // npos + 1 == 0
        // With a limit of 10 and 7 bytes gathered, 3 fit: "abcde" adds "abc" and a newline, and
        // the rest is skipped up to the real newline.
        const std::size_t room = MAX_LINE - (m_buffer.size() - lineStart);
        const bool whole = part.back() == '\n';
        const std::size_t text = part.size() - (whole ? 1 : 0);
        if (text <= room) {
            m_buffer.append(part);
            continue;
        }
        m_buffer.append(part.substr(0, room));
        m_buffer += '\n';
        m_bSkipping = !whole;
    }
}

std::optional<std::string> HyprlandLineReader::Next()
{
    const std::size_t end = m_buffer.find('\n');
    if (end == std::string::npos)
        return std::nullopt;
    std::string line = m_buffer.substr(0, end);
    m_buffer.erase(0, end + 1);
    return line;
}

std::optional<FocusedWindow> FocusFromHyprlandLine(std::string_view line)
{
    constexpr std::string_view EVENT = "activewindow>>";
    // The ">>" is part of the match, so an event whose name merely begins with activewindow is
    // passed over.
    if (!line.starts_with(EVENT))
        return std::nullopt;
    line.remove_prefix(EVENT.size());
    // A title may hold commas, a class does not.
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt; // cut inside the class: better no news than a wrong name
    FocusedWindow window;
    // "kitty,a, b" gives kitty; a leading comma gives an empty appId, which is still news.
    window.appId = std::string(line.substr(0, comma));
    return window;
}

std::optional<FocusedWindow> FocusFromHyprlandReply(std::string_view json)
{
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(json.data(), qsizetype(json.size())));
    if (!document.isObject())
        return std::nullopt;
    // An object without a class also gives a window, with an empty appId.
    FocusedWindow window;
    window.appId = document.object().value("class").toString().toStdString();
    return window;
}
