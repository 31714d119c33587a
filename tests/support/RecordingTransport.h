// SPDX-License-Identifier: GPL-2.0-or-later
// RecordingTransport: a MouseTransport for tests and benchmarks, described as plain
// data (the interfaces it enumerates). It records every feature report that reaches it
// with a steady-clock timestamp, can refuse opens, and serves input reports from a
// queue with a blocking read that an unplug ends. Thread-safe throughout.
//
// Tests get one installed by SeamsFixture (FakeDevice says what it enumerates and which
// collections start open), then use mouse.Reports() / mouse.PushInputReport({6, 245, 1})
// / mouse.Unplug().
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "seams/MouseTransport.h"

class RecordingTransport : public MouseTransport {
public:
    struct SentReport {
        DeviceHandle handle;
        std::vector<uint8_t> bytes; // exactly the length that was sent, report ID first
        std::chrono::steady_clock::time_point time;
        std::thread::id sender; // the thread that called SendFeatureReport
        uint8_t Command() const { return bytes.size() > 1 ? bytes[1] : 0; }
    };

    // The ORBAX mouse as the simulated mouse presents it: a plain mouse collection, the
    // input collection (0xFF00/1, 8 bytes) and the feature collection (0xFF01/1, 8 bytes).
    static std::vector<HidInterfaceInfo> OrbaxInterfaces();

    explicit RecordingTransport(std::vector<HidInterfaceInfo> interfaces = OrbaxInterfaces());

    // --- MouseTransport ---
    std::vector<HidInterfaceInfo> Enumerate() override;
    // A path that is not enumerated, or listed in FailOpen, gives INVALID_HANDLE_VALUE.
    DeviceHandle OpenForRead(const std::string& path) override;
    DeviceHandle OpenForWrite(const std::string& path) override;
    // Records and succeeds on a handle from OpenForWrite while plugged in (unless
    // FailSends); anything else fails and is not recorded.
    TransportResult SendFeatureReport(DeviceHandle handle, const uint8_t* data, std::size_t length) override;
    // Blocks until a queued report or an unplug. Copies at most length bytes; fails at
    // once on a handle not from OpenForRead and after Unplug.
    TransportResult ReadInputReport(DeviceHandle handle, uint8_t* buffer, std::size_t length) override;

    // --- set-up ---
    // What discovery would leave for the feature collection, without running it: opens
    // "fake:feature" for writing into g_hFeatureDevice, with the given report length.
    void ConnectFeatureCollection(uint16_t featureReportByteLength = 8);
    // The same for the input collection ("fake:input") into g_hInputDevice.
    void ConnectInputCollection(uint16_t inputReportByteLength = 8);
    void SetInterfaces(std::vector<HidInterfaceInfo> interfaces);
    void FailOpen(const std::string& path); // later opens of this path fail
    void FailSends(bool fail);              // sends fail (and are not recorded)
    // Each send waits this long before it takes the bytes, as a real USB control
    // transfer does while the device reads the caller's buffer. Widens race windows.
    void SetSendLatency(std::chrono::microseconds latency);
    // Called after each recorded send, on the sender's thread, outside the transport's
    // lock (it may call Reports()). Runs while the sender still holds the report lock.
    void OnSend(std::function<void(const SentReport&)> callback);

    // --- the mouse side ---
    void PushInputReport(std::vector<uint8_t> report);
    // The device goes away: pending and later reads and sends fail.
    void Unplug();

    // --- what happened ---
    std::vector<SentReport> Reports() const;
    std::vector<std::vector<uint8_t>> ReportBytes() const;
    std::size_t ReportCount() const;
    std::vector<std::string> OpenedForRead() const;
    std::vector<std::string> OpenedForWrite() const;
    int EnumerateCalls() const;
    void ClearReports();

private:
    DeviceHandle Open(const std::string& path, std::vector<std::string>& log, std::set<DeviceHandle>& issued);

    mutable std::mutex m_mutex;
    std::condition_variable m_inputArrived;
    std::vector<HidInterfaceInfo> m_interfaces;
    std::set<std::string> m_failOpenPaths;
    std::set<DeviceHandle> m_readHandles;
    std::set<DeviceHandle> m_writeHandles;
    DeviceHandle m_nextHandle = 100;
    std::vector<std::string> m_openedForRead;
    std::vector<std::string> m_openedForWrite;
    std::vector<SentReport> m_reports;
    std::deque<std::vector<uint8_t>> m_inputQueue;
    std::function<void(const SentReport&)> m_onSend;
    bool m_failSends = false;
    std::chrono::microseconds m_sendLatency{0};
    bool m_unplugged = false;
    int m_enumerateCalls = 0;
};
