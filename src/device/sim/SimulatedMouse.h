// SPDX-License-Identifier: GPL-2.0-or-later
// SimulatedMouse: an ORBAX mouse inside the process, for demos and end-to-end tests. It
// enumerates like the real one (sim:mouse, sim:input, sim:feature) and, given a socket
// path, lets a console see every feature report and press its buttons.
#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "device/hid/DeviceNotifier.h"
#include "seams/MouseTransport.h"
#include "seams/SystemMouseSettings.h"

class LocalServer;
class LocalConnection;

class SimulatedMouse : public DeviceNotifier, public MouseTransport {
    Q_OBJECT
public:
    // Consoles connected at once; a further one gets one "error" line and is closed.
    static constexpr std::size_t MAX_CLIENTS = 16;
    // Lines kept for replay to a new console: the latest ones (a macro that plays for an
    // hour announces about 14 MB).
    static constexpr std::size_t HISTORY_LINES = 10000;

    explicit SimulatedMouse(QObject* parent = nullptr);
    ~SimulatedMouse() override;

    // Listens on a Unix-domain socket at this path, for the current user only. A stale
    // socket file is replaced; a path where another simulated mouse answers, or that is
    // not a socket, is left alone and the call fails with the reason in error.
    bool Listen(const QString& socketPath, QString* error = nullptr);
    // Closes the consoles and removes the socket (the program's end); window thread.
    void StopListening();

    // --- MouseTransport ---
    std::vector<HidInterfaceInfo> Enumerate() override;
    DeviceHandle OpenForRead(const std::string& path) override;
    DeviceHandle OpenForWrite(const std::string& path) override;
    TransportResult SendFeatureReport(DeviceHandle handle, const uint8_t* data, std::size_t length) override;
    TransportResult ReadInputReport(DeviceHandle handle, uint8_t* buffer, std::size_t length) override;

    // --- the mouse's side, thread-safe ---
    void PushInputReport(std::vector<uint8_t> report); // padded or cut to MOUSE_REPORT_LENGTH
    // Reads fail from now on, enumeration is empty, and deviceChanged(false, path)
    // follows for each interface, on this object's thread.
    void Unplug();
    // Back after an unplug: enumerated and openable again, the same handles work, and
    // deviceChanged(true, path) follows for each interface. Nothing while plugged in.
    void Plug();
    // Denied: the interfaces are listed but every open fails, as a hidraw node the user
    // may not open. Allowing it again announces each interface as changed
    // (deviceChanged(true, path)), as a udev "change" event of `udevadm trigger` does.
    void SetAccessDenied(bool denied);
    // A line for the console ("pointer-speed 10"); kept for replay.
    void Announce(std::string line);

private:
    void OnNewConnection();
    void Refuse(LocalConnection* client);
    void OnClientGone(LocalConnection* client);
    void OnClientReadable(LocalConnection* client);
    void Remember(std::string line); // under m_mutex
    void QueueFlush();
    void FlushClients();
    DeviceHandle Open(const std::string& path, bool forWrite);
    // deviceChanged for every interface, queued onto this object's thread.
    void AnnounceInterfaces(bool arrived);

    const std::chrono::steady_clock::time_point m_created = std::chrono::steady_clock::now();

    std::mutex m_mutex; // guards everything below up to the server
    std::condition_variable m_inputArrived;
    std::deque<std::vector<uint8_t>> m_inputReports;
    bool m_unplugged = false;
    bool m_accessDenied = false;
    bool m_listening = false;
    std::deque<std::string> m_history; // the latest lines announced, for replay
    std::size_t m_historyStart = 0;    // the number of the first line kept

    std::atomic<bool> m_flushQueued{false};
    LocalServer* m_server = nullptr;
    std::map<LocalConnection*, std::size_t> m_sentLines; // line numbers; window thread only
};

// The simulated desktop settings: start at pointer speed 10 and 3 wheel lines; each
// set is announced on the mouse's socket.
class SimulatedMouseSettings final : public SystemMouseSettings {
public:
    explicit SimulatedMouseSettings(SimulatedMouse& mouse) : m_mouse(mouse) {}
    bool GetPointerSpeed(int& speed) override;
    bool SetPointerSpeed(int speed) override;
    bool GetWheelScrollLines(int& lines) override;
    bool SetWheelScrollLines(int lines) override;
    std::string Name() const override { return "Simulated"; }

private:
    SimulatedMouse& m_mouse;
    std::atomic<int> m_pointerSpeed{10};
    std::atomic<int> m_wheelLines{3};
};
