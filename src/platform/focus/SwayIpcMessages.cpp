// SPDX-License-Identifier: GPL-2.0-or-later
// Sway's IPC messages and the focus they carry (see SwayIpcMessages.h).
#include "platform/focus/SwayIpcMessages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstring>

namespace {

constexpr std::string_view MAGIC = "i3-ipc";
constexpr std::size_t HEADER = MAGIC.size() + 2 * sizeof(std::uint32_t);

std::uint32_t Word(const char* bytes)
{
    std::uint32_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// A window's names: app_id for native Wayland clients, WM_CLASS for Xwayland's. Nothing
// for a container that holds no window (a split or a workspace).
std::optional<FocusedWindow> WindowOf(const QJsonObject& node)
{
    FocusedWindow window;
    const QJsonValue appId = node.value("app_id");
    const QJsonValue x11 = node.value("window_properties");
    if (!appId.isString() && !x11.isObject())
        return std::nullopt;
    window.appId = appId.toString().toStdString();
    window.instance = x11.toObject().value("instance").toString().toStdString();
    window.className = x11.toObject().value("class").toString().toStdString();
    return window;
}

// The node with "focused": true, depth first through tiled and floating children.
std::optional<QJsonObject> FocusedNode(const QJsonObject& node, int depth = 0)
{
    if (node.value("focused").toBool())
        return node;
    if (depth > 64) // sway nests a handful of levels; a deeper tree is not its
        return std::nullopt;
    for (const char* children : {"nodes", "floating_nodes"})
        for (const QJsonValue child : node.value(children).toArray())
            if (auto found = FocusedNode(child.toObject(), depth + 1))
                return found;
    return std::nullopt;
}

QJsonObject JsonObject(const std::string& payload)
{
    return QJsonDocument::fromJson(QByteArray::fromRawData(payload.data(), qsizetype(payload.size()))).object();
}

} // namespace

namespace SwayIpc {

std::string Encode(std::uint32_t type, std::string_view payload)
{
    const auto length = static_cast<std::uint32_t>(payload.size());
    std::string bytes(MAGIC);
    bytes.append(reinterpret_cast<const char*>(&length), sizeof length);
    bytes.append(reinterpret_cast<const char*>(&type), sizeof type);
    bytes.append(payload);
    return bytes;
}

bool Reader::Feed(std::string_view bytes)
{
    if (!m_error.empty())
        return false;
    m_buffer.append(bytes);
    // Every header that arrived whole is checked now, before its payload is waited for.
    for (std::size_t at = m_start; at + HEADER <= m_buffer.size();) {
        const std::uint32_t length = Word(m_buffer.data() + at + MAGIC.size());
        if (std::string_view(m_buffer).substr(at, MAGIC.size()) != MAGIC)
            m_error = "a message without the i3-ipc header";
        else if (length > MAX_PAYLOAD)
            m_error = "a message of " + std::to_string(length) + " bytes, more than the "
                      + std::to_string(MAX_PAYLOAD) + " accepted";
        if (!m_error.empty()) {
            m_buffer.resize(at); // the messages before it still count
            return false;
        }
        at += HEADER + length;
    }
    return true;
}

std::optional<Message> Reader::Next()
{
    if (m_buffer.size() - m_start < HEADER)
        return std::nullopt;
    const char* header = m_buffer.data() + m_start;
    const std::uint32_t length = Word(header + MAGIC.size());
    if (m_buffer.size() - m_start - HEADER < length)
        return std::nullopt;
    Message message{Word(header + MAGIC.size() + sizeof length), m_buffer.substr(m_start + HEADER, length)};
    m_start += HEADER + length;
    if (m_start == m_buffer.size()) {
        m_buffer.clear();
        m_start = 0;
    } else if (m_start > m_buffer.size() / 2) {
        m_buffer.erase(0, m_start);
        m_start = 0;
    }
    return message;
}

bool Succeeded(const Message& reply)
{
    return JsonObject(reply.payload).value("success").toBool();
}

} // namespace SwayIpc

std::optional<FocusedWindow> SwayFocusTracker::OnMessage(const SwayIpc::Message& message)
{
    const QJsonObject json = JsonObject(message.payload);
    const QString change = json.value("change").toString();
    std::optional<QJsonObject> focused;
    switch (message.type) {
    case SwayIpc::GET_TREE:
        focused = FocusedNode(json);
        break;
    case SwayIpc::EVENT_WINDOW: {
        const QJsonObject container = json.value("container").toObject();
        if (change == "focus")
            focused = container;
        else if (change == "close" && container.value("id").toInteger(-2) == m_focusedId)
            focused = QJsonObject(); // the focused application went away
        break;
    }
    case SwayIpc::EVENT_WORKSPACE: {
        // A workspace that has the focus itself has no window to give it to; otherwise
        // the window event that follows names the window.
        const QJsonObject current = json.value("current").toObject();
        if (change == "focus" && current.value("focused").toBool())
            focused = current;
        break;
    }
    default:
        break;
    }
    if (!focused)
        return std::nullopt;
    std::optional<FocusedWindow> window = WindowOf(*focused);
    if (!window) {
        if (focused->value("type").toString() != "workspace" && !focused->isEmpty())
            return std::nullopt; // a split container: the application keeps the focus
        window = FocusedWindow{};
    }
    m_focusedId = focused->value("id").toInteger(-1);
    return window;
}
