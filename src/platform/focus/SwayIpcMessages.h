// SPDX-License-Identifier: GPL-2.0-or-later
// Sway's IPC (the i3 protocol) as bytes and JSON, without the socket: the framing of its
// messages and the focused window its tree and window events name. Tests feed recorded
// messages straight in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "seams/FocusSource.h"

namespace SwayIpc {

// Message types we send, and the replies and events we read. An event has the high bit set.
constexpr std::uint32_t SUBSCRIBE = 2;
constexpr std::uint32_t GET_TREE = 4;
constexpr std::uint32_t EVENT_WORKSPACE = 0x80000000;
constexpr std::uint32_t EVENT_WINDOW = 0x80000003;

// A tree of a few hundred windows stays well below this; a length beyond it is a broken
// or hostile peer, not a message to allocate for.
constexpr std::size_t MAX_PAYLOAD = 1 << 20;

// "i3-ipc", the payload's length and the type (both 32 bits in the host's order), the payload.
std::string Encode(std::uint32_t type, std::string_view payload);

struct Message {
    std::uint32_t type = 0;
    std::string payload;
};

// Cuts the byte stream into messages, however the reads split it.
class Reader {
public:
    // Appends what a read gave. False, with the reason, once a header is not i3-ipc or
    // announces more than MAX_PAYLOAD: nothing after it can be trusted.
    bool Feed(std::string_view bytes);
    // The next whole message, oldest first.
    std::optional<Message> Next();
    const std::string& Error() const { return m_error; }

private:
    std::string m_buffer;
    std::size_t m_start = 0; // what Next already gave away
    std::string m_error;
};

// Whether a reply says {"success": true}.
bool Succeeded(const Message& reply);

} // namespace SwayIpc

// Follows the focus through GET_TREE's reply and the window and workspace events.
class SwayFocusTracker {
public:
    // The focused window when this message changes it (an empty one when no window has
    // the focus any more); nothing for every other message, malformed JSON included.
    std::optional<FocusedWindow> OnMessage(const SwayIpc::Message& message);

private:
    long long m_focusedId = -1; // the container last reported, to notice that it closed
};
