// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/sim/SimulatedMouse.h"

#include <sys/stat.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "config/DeviceSettings.h"
#include "device/ipc/LocalSocket.h"
#include "device/ReportLayout.h"
#include "device/SimProtocol.h"

namespace {

// Plays the mouse in memory, as a transport with a fixed set of interfaces, driven and watched by
// consoles on a local socket. An input command goes through PushInputReport to a reader blocked in
// ReadInputReport. Feature reports and settings changes become lines in a bounded history, and a
// queued flush brings each console up to date. The report queue, the history and the plugged,
// denied and listening flags are shared between threads under one mutex. Device signals and socket
// writes are left to the event loop.
struct SimInterface {
    const char* path;
    uint16_t usagePage;
    uint16_t usage;
    // A length of 0 means the collection has no report of that kind.
    uint16_t inputLength;
    uint16_t featureLength;
};

// In the order enumeration lists them; discovery stops on sim:feature, so that is the
// path it keeps and the one whose removal ends the program.
constexpr SimInterface INTERFACES[] = {
    {"sim:mouse", 0x0001, 0x0002, 5, 0},
    {"sim:input", VENDOR_INPUT_PAGE, VENDOR_USAGE, MOUSE_REPORT_LENGTH, 0},
    {"sim:feature", VENDOR_FEATURE_PAGE, VENDOR_USAGE, 0, MOUSE_REPORT_LENGTH},
};
// These two are positions in INTERFACES and must follow any change of its order, since the handle
// checks are built on them.
constexpr std::size_t INPUT_INTERFACE = 1;
constexpr std::size_t FEATURE_INTERFACE = 2;

// One handle per interface and direction.
constexpr DeviceHandle HandleOf(std::size_t interface, bool forWrite) { return DeviceHandle(1 + interface * 2 + forWrite); }

constexpr std::size_t MAX_FEATURE_LENGTH = 64;
constexpr qint64 MAX_LINE_LENGTH = 4096;
// Listen blocks its thread for up to this long while it finds out whether an existing socket is
// live.
constexpr std::chrono::milliseconds PROBE_TIMEOUT{500};

// glibc may keep freed memory in the process; malloc_trim hands what it can back to the system.
// With another C library this does nothing.
void ReleaseFreeHeap()
{
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

} // namespace

SimulatedMouse::SimulatedMouse(QObject* parent) : DeviceNotifier(parent) {}

// Threads blocked in ReadInputReport must be gone by now: the program keeps the mouse
// for its whole life, and tests unplug it and join their readers first.
SimulatedMouse::~SimulatedMouse() = default;

bool SimulatedMouse::Listen(const QString& path, QString* error)
{
    const QString socketPath = QFileInfo(path).absoluteFilePath();
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QByteArray nativePath = QFile::encodeName(socketPath);
    struct stat status {};
    // When lstat fails there is usually no file, so nothing has to be cleared away. Any other
    // obstacle shows up as the error of the server's own Listen.
    if (::lstat(nativePath.constData(), &status) == 0) {
        if (!S_ISSOCK(status.st_mode))
            return fail(socketPath + " exists and is not a socket");
        // Only a socket nobody answers on is stale; a live one belongs to another run.
        if (LocalClient::Connect(socketPath, PROBE_TIMEOUT))
            return fail("another simulated mouse is listening on " + socketPath);
        if (!LocalServer::RemoveSocket(socketPath))
            return fail("cannot remove the stale socket " + socketPath);
    }
    // For the current user only, from the first moment (see LocalServer::Listen).
    auto* server = new LocalServer(this);
    QString why;
    if (!server->Listen(socketPath, &why)) {
        delete server;
        return fail(why);
    }
    // Stored only after success, so a failed attempt never leaves m_server pointing at the deleted
    // server.
    m_server = server;
    connect(m_server, &LocalServer::newConnection, this, &SimulatedMouse::OnNewConnection);
    // Device threads read the flag under this lock. Lines produced before it is set are not
    // recorded, so no console sees them later.
    std::lock_guard lock(m_mutex);
    m_listening = true;
    return true;
}

void SimulatedMouse::StopListening()
{
    {
        // Recording is switched off first, so other threads add no more lines while the clients
        // are taken down.
        std::lock_guard lock(m_mutex);
        m_listening = false;
    }
    // The keys point to connections the server owns, so they go before it does. A flush still in
    // the queue then finds nobody to write to.
    m_sentLines.clear();
    delete m_server; // its connections and its socket file with it
    m_server = nullptr;
}

std::vector<HidInterfaceInfo> SimulatedMouse::Enumerate()
{
    std::lock_guard lock(m_mutex);
    std::vector<HidInterfaceInfo> list;
    // Only unplugging empties the list. With access denied the interfaces are still listed but
    // cannot be opened, as with a real node the user has no rights to.
    if (m_unplugged)
        return list;
    for (const auto& i : INTERFACES)
        list.push_back({i.path, true, DEFAULT_DEVICE_VENDOR_ID, DEFAULT_DEVICE_PRODUCT_ID, i.usagePage, i.usage, i.inputLength, i.featureLength});
    return list;
}

DeviceHandle SimulatedMouse::OpenForRead(const std::string& path) { return Open(path, false); }

DeviceHandle SimulatedMouse::OpenForWrite(const std::string& path) { return Open(path, true); }

DeviceHandle SimulatedMouse::Open(const std::string& path, bool forWrite)
{
    std::lock_guard lock(m_mutex);
    // Handles are computed and not stored, so opening a path again gives the same number. One
    // obtained before an unplug works again after Plug.
    for (std::size_t i = 0; i < std::size(INTERFACES); ++i)
        if (!m_unplugged && !m_accessDenied && path == INTERFACES[i].path)
            return HandleOf(i, forWrite);
    return INVALID_HANDLE_VALUE;
}

TransportResult SimulatedMouse::SendFeatureReport(DeviceHandle handle, const uint8_t* data, std::size_t length)
{
    // The feature collection opened for writing is 1 + 2 * 2 + 1 = 6. Its read handle, 5, is
    // refused here.
    if (handle != HandleOf(FEATURE_INTERFACE, true))
        return TransportResult::Failure("not the feature collection opened for writing");
    if (!data || length == 0 || length > MAX_FEATURE_LENGTH)
        return TransportResult::Failure("bad report length");
    {
        // The time is taken under the lock, so the lines are in the order of their times.
        std::lock_guard lock(m_mutex);
        if (m_unplugged)
            return TransportResult::Failure("device unplugged");
        // With no console socket the report still succeeds; it just leaves no line.
        if (m_listening) {
            const auto elapsed = std::chrono::steady_clock::now() - m_created;
            Remember(FeatureLine(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count(), data, length));
        }
    }
    // Called after the lock is released. It only posts to the event loop, so any thread may send
    // reports.
    QueueFlush();
    return TransportResult::Success();
}

TransportResult SimulatedMouse::ReadInputReport(DeviceHandle handle, uint8_t* buffer, std::size_t length)
{
    // The input collection opened for reading is 1 + 1 * 2 + 0 = 3.
    if (handle != HandleOf(INPUT_INTERFACE, false))
        return TransportResult::Failure("not the input collection opened for reading");
    if (!buffer || length == 0)
        return TransportResult::Failure("no room for a report");
    std::unique_lock lock(m_mutex);
    // The condition is tested before sleeping and after each wake, so a report pushed earlier is
    // not missed and a spurious wake is harmless. There is no time limit: only a report or Unplug
    // ends the wait.
    m_inputArrived.wait(lock, [this] { return m_unplugged || !m_inputReports.empty(); });
    if (m_unplugged)
        return TransportResult::Failure("device unplugged");
    const std::vector<uint8_t> report = std::move(m_inputReports.front());
    m_inputReports.pop_front();
    // The report now belongs to this call alone, so the copy needs no lock.
    lock.unlock();
    // A shorter buffer gets the front of the report; in a longer one the bytes past the report are
    // left as they were.
    std::copy_n(report.begin(), std::min(length, report.size()), buffer);
    return TransportResult::Success();
}

void SimulatedMouse::PushInputReport(std::vector<uint8_t> report)
{
    // Short reports are filled up with zeros and long ones cut, so each queued report has the full
    // length.
    report.resize(MOUSE_REPORT_LENGTH, 0);
    {
        std::lock_guard lock(m_mutex);
        // Reports sent while unplugged are dropped, so they cannot turn up after the next Plug.
        if (m_unplugged)
            return;
        m_inputReports.push_back(std::move(report));
    }
    m_inputArrived.notify_one();
}

void SimulatedMouse::Unplug()
{
    {
        std::lock_guard lock(m_mutex);
        // A second unplug in a row ends here and announces nothing.
        if (m_unplugged)
            return;
        m_unplugged = true;
        m_inputReports.clear();
    }
    // Each blocked reader has to wake and fail, whereas a new report needs to wake only one.
    m_inputArrived.notify_all();
    // Like the kernel, the notification comes after the reads have started failing.
    AnnounceInterfaces(false);
}

void SimulatedMouse::Plug()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_unplugged)
            return;
        m_unplugged = false;
    }
    AnnounceInterfaces(true);
}

void SimulatedMouse::SetAccessDenied(bool denied)
{
    bool announce = false;
    {
        std::lock_guard lock(m_mutex);
        // Worked out before the flag is overwritten. Only a change from denied to allowed on a
        // plugged mouse is announced, as a fresh arrival; denying access is silent.
        announce = m_accessDenied && !denied && !m_unplugged;
        m_accessDenied = denied;
    }
    if (announce)
        AnnounceInterfaces(true);
}

void SimulatedMouse::AnnounceInterfaces(bool arrived)
{
    // Queued even when the caller is already on the event loop, so the signals come from this
    // object's thread and after the caller has finished. There is one per interface, in table
    // order.
    QMetaObject::invokeMethod(
        this,
        [this, arrived] {
            for (const auto& i : INTERFACES)
                emit deviceChanged(arrived, QString::fromLatin1(i.path));
        },
        Qt::QueuedConnection);
}

void SimulatedMouse::Announce(std::string line)
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_listening)
            return;
        Remember(std::move(line));
    }
    QueueFlush();
}

void SimulatedMouse::Remember(std::string line)
{
    m_history.push_back(std::move(line));
    if (m_history.size() > HISTORY_LINES) {
        m_history.pop_front();
        ++m_historyStart;
    }
}

void SimulatedMouse::QueueFlush()
{
    // One queued flush at a time is enough: it sends whatever each client lacks.
    if (!m_flushQueued.exchange(true))
        QMetaObject::invokeMethod(this, &SimulatedMouse::FlushClients, Qt::QueuedConnection);
}

void SimulatedMouse::FlushClients()
{
    // Cleared before the history is read. A line added during the flush then queues another one;
    // clearing at the end could leave that line unsent until something else happened.
    m_flushQueued = false;
    for (auto& [client, sent] : m_sentLines) {
        QByteArray text;
        {
            std::lock_guard lock(m_mutex);
            // A console that fell behind the kept tail goes on from its start.
            for (sent = std::max(sent, m_historyStart); sent < m_historyStart + m_history.size(); ++sent)
                text += QByteArray::fromStdString(m_history[sent - m_historyStart]) + '\n';
        }
        // Done outside the lock, so device threads do not wait for it. A client that lacks nothing
        // has empty text, which Write ignores.
        client->Write(text);
    }
}

void SimulatedMouse::OnNewConnection()
{
    while (LocalConnection* client = m_server->NextPendingConnection()) {
        // A refused client never enters the map, so it takes no place and receives no history.
        if (m_sentLines.size() >= MAX_CLIENTS) {
            Refuse(client);
            continue;
        }
        m_sentLines[client] = 0; // replay the kept lines
        connect(client, &LocalConnection::readyRead, this, [this, client] { OnClientReadable(client); });
        connect(client, &LocalConnection::disconnected, this, [this, client] { OnClientGone(client); });
    }
    // Called directly so that newcomers get the kept lines at once. A flush already queued later
    // finds only what has been added since.
    FlushClients();
}

void SimulatedMouse::Refuse(LocalConnection* client)
{
    // Nobody else keeps track of a refused client, so it arranges its own deletion. The message
    // has to be written before DisconnectWhenWritten, after which writes are ignored.
    connect(client, &LocalConnection::disconnected, client, &QObject::deleteLater);
    client->Write("error too many clients (at most " + QByteArray::number(qulonglong(MAX_CLIENTS)) + ")\n");
    client->DisconnectWhenWritten();
}

void SimulatedMouse::OnClientGone(LocalConnection* client)
{
    // Removed from the map first, so no flush can write to a connection about to be deleted. The
    // deletion is deferred because this runs inside the connection's own signal.
    m_sentLines.erase(client);
    client->deleteLater();
    // A console that never read holds the whole history in its write buffer. The heap
    // keeps such memory after it is freed; give it back once the socket is deleted.
    QMetaObject::invokeMethod(this, [] { ReleaseFreeHeap(); }, Qt::QueuedConnection);
}

void SimulatedMouse::OnClientReadable(LocalConnection* client)
{
    while (client->CanReadLine()) {
        // CanReadLine has made sure of a newline at the end, so chopping one byte removes just
        // that.
        const QByteArray line = client->ReadLine().chopped(1);
        const SimCommand command = ParseSimCommand(line.toStdString(), MOUSE_REPORT_LENGTH);
        // Only an invalid line is answered directly; a command that is carried out gets no reply.
        switch (command.kind) {
        case SimCommand::Kind::Input: PushInputReport(command.report); break;
        case SimCommand::Kind::Unplug: Unplug(); break;
        case SimCommand::Kind::Plug: Plug(); break;
        case SimCommand::Kind::Deny: SetAccessDenied(true); break;
        case SimCommand::Kind::Allow: SetAccessDenied(false); break;
        case SimCommand::Kind::Invalid: client->Write(QByteArray::fromStdString("error " + command.error + "\n")); break;
        case SimCommand::Kind::Nothing: break;
        }
    }
    // Complete lines are gone by now, so this measures an unfinished one. Without the limit, a
    // console that never sends a newline could make the buffer grow without end.
    if (client->BytesAvailable() > MAX_LINE_LENGTH) {
        client->DiscardInput();
        client->Write("error line too long\n");
    }
}

bool SimulatedMouseSettings::GetPointerSpeed(int& speed)
{
    speed = m_pointerSpeed;
    return true;
}

bool SimulatedMouseSettings::SetPointerSpeed(int speed)
{
    // The value is kept whether or not a console socket is open. Setting 7 also gives the consoles
    // the line "pointer-speed 7", unless nothing is listening, in which case Announce drops it.
    m_pointerSpeed = speed;
    m_mouse.Announce("pointer-speed " + std::to_string(speed));
    return true;
}

bool SimulatedMouseSettings::GetWheelScrollLines(int& lines)
{
    lines = m_wheelLines;
    return true;
}

bool SimulatedMouseSettings::SetWheelScrollLines(int lines)
{
    m_wheelLines = lines;
    m_mouse.Announce("wheel-lines " + std::to_string(lines));
    return true;
}
