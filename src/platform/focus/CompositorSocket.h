// SPDX-License-Identifier: GPL-2.0-or-later
// CompositorSocket: a compositor's Unix socket that a focus source reads (sway's IPC,
// Hyprland's event and request sockets). It connects without waiting, only to a server
// of this user, and reads on the thread that made it when bytes arrive (no polling).
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "seams/Result.h"

class QSocketNotifier;

class CompositorSocket final : public QObject {
public:
    using BytesListener = std::function<void(std::string_view bytes)>;
    using ClosedListener = std::function<void()>;

    struct Opened {
        std::unique_ptr<CompositorSocket> socket;
        Result result;
    };
    // No socket, with the reason, when nothing listens at path or another user serves it
    // (its messages would steer ours).
    static Opened Connect(const std::string& path);
    ~CompositorSocket() override;
    CompositorSocket(const CompositorSocket&) = delete;
    CompositorSocket& operator=(const CompositorSocket&) = delete;

    // Sends a short request (a fresh socket's buffer takes it whole); false when it did
    // not go out whole within a moment.
    bool Send(std::string_view bytes);
    // onBytes hears every read; onClosed once, when the peer closes or the socket fails.
    // Either may call Close.
    void Watch(BytesListener onBytes, ClosedListener onClosed);
    // Nothing is read or heard after it.
    void Close();

private:
    explicit CompositorSocket(int fd);
    void ReadAvailable();

    int m_fd;
    QSocketNotifier* m_pNotifier = nullptr;
    BytesListener m_OnBytes;
    ClosedListener m_OnClosed;
};
