// SPDX-License-Identifier: GPL-2.0-or-later
// Unix-domain stream sockets for this user: a server and its connections run on the
// window's event loop, a client asks and waits. They carry the single-instance requests
// and the simulated mouse's console lines, one request or answer per line.
//
// Plain POSIX calls with QSocketNotifier rather than Qt Network: that module and the
// Kerberos, GSSAPI and proxy libraries it loads cost the utility 1.7 MB and nine
// libraries at every start, for two local sockets.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <sys/types.h>

class QSocketNotifier;

// One accepted connection. Reading and writing never block: written bytes wait in a
// buffer until the socket takes them, and signals only come from the event loop.
class LocalConnection : public QObject {
    Q_OBJECT
public:
    LocalConnection(int fd, QObject* parent);
    ~LocalConnection() override;

    bool CanReadLine() const { return m_input.contains('\n'); }
    QByteArray ReadLine(); // with its newline
    QByteArray ReadAll();
    qsizetype BytesAvailable() const { return m_input.size(); }
    void DiscardInput() { m_input.clear(); }

    void Write(const QByteArray& bytes);
    // Closes once everything written so far has gone out; disconnected() follows.
    void DisconnectWhenWritten();

signals:
    void readyRead();
    // The peer closed, the socket failed or DisconnectWhenWritten finished; once only.
    void disconnected();

private:
    void OnReadable();
    void OnWritable();
    void Close(); // emits disconnected() the first time

    int m_fd;
    QSocketNotifier* m_readNotifier;
    QSocketNotifier* m_writeNotifier;
    QByteArray m_input;
    QByteArray m_output;
    qsizetype m_outputSent = 0; // the front of m_output the socket has taken
    bool m_closeWhenWritten = false;
};

class LocalServer : public QObject {
    Q_OBJECT
public:
    explicit LocalServer(QObject* parent = nullptr);
    ~LocalServer() override;

    // Listens at path, reachable by this user only from the first moment. Fails, with the
    // reason in error, where any file already is: a stale socket has to be removed first.
    bool Listen(const QString& path, QString* error = nullptr);
    // Removes a socket file; other files are left alone. True when none is there now.
    static bool RemoveSocket(const QString& path);

    // The next accepted connection, owned by the server until the caller reparents or
    // deletes it; nullptr when none is waiting.
    LocalConnection* NextPendingConnection();

signals:
    void newConnection();

private:
    void OnAcceptable();
    // Out of descriptors: the listening socket stays readable, so the notifier is off
    // until one of the server's connections closes or a moment has passed; never a busy
    // loop.
    void PauseAccepting();
    void ResumeAccepting();

    int m_fd = -1;
    QByteArray m_path; // with the identity of the file linked there, see the destructor
    dev_t m_device = 0;
    ino_t m_inode = 0;
    QSocketNotifier* m_notifier = nullptr;
    std::deque<LocalConnection*> m_pending;
};

// The asking side: connect, send a request, wait for the answer line, all with timeouts,
// without an event loop (a one-shot command asks before any window exists).
class LocalClient {
public:
    // Nothing when no server answers at path within timeout.
    static std::optional<LocalClient> Connect(const QString& path, std::chrono::milliseconds timeout);
    LocalClient(LocalClient&& other) noexcept;
    LocalClient& operator=(LocalClient&&) = delete;
    ~LocalClient();

    bool Send(const std::string& bytes, std::chrono::milliseconds timeout);
    // The next line without its newline; nothing when the peer closed or time ran out.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);

private:
    explicit LocalClient(int fd) : m_fd(fd) {}
    int m_fd;
    std::string m_input;
};
