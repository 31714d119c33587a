// SPDX-License-Identifier: GPL-2.0-or-later
#include "RecordingTransport.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include "device/DeviceHandles.h"

// Simulates a mouse in memory: opens hand out numbered handles, sends append to a report log, and
// reads wait on a queue that the test fills. Read and write handles are kept in separate sets, so
// a handle works only in the direction it was opened for. One mutex guards the members, and it is
// released during the send delay, the send callback and the wait for input. PushInputReport and
// Unplug change the state under the lock and then wake the waiting readers.
std::vector<HidInterfaceInfo> RecordingTransport::OrbaxInterfaces()
{
    constexpr uint16_t vid = 0x18F8, pid = 0x1286;
    return {
        {"fake:mouse", true, vid, pid, 0x0001, 0x0002, 5, 0},
        {"fake:input", true, vid, pid, 0xFF00, 0x0001, 8, 0},
        {"fake:feature", true, vid, pid, 0xFF01, 0x0001, 0, 8},
    };
}

RecordingTransport::RecordingTransport(std::vector<HidInterfaceInfo> interfaces)
    : m_interfaces(std::move(interfaces))
{
}

std::vector<HidInterfaceInfo> RecordingTransport::Enumerate()
{
    std::lock_guard lock(m_mutex);
    ++m_enumerateCalls;
    return m_interfaces;
}

// Shared by both directions: the caller passes the log and the handle set of its own. Handles
// count up (100, 101, ...) and are not reused, so a stale one cannot match a later open.
DeviceHandle RecordingTransport::Open(const std::string& path, std::vector<std::string>& log,
                                      std::set<DeviceHandle>& issued)
{
    std::lock_guard lock(m_mutex);
    // Logged before the checks, so refused attempts show up in OpenedForRead() and
    // OpenedForWrite() too.
    log.push_back(path);
    const bool present = std::any_of(m_interfaces.begin(), m_interfaces.end(),
                                     [&](const HidInterfaceInfo& i) { return i.path == path; });
    if (!present || m_failOpenPaths.count(path) != 0)
        return INVALID_HANDLE_VALUE;
    const DeviceHandle handle = m_nextHandle++;
    issued.insert(handle);
    return handle;
}

DeviceHandle RecordingTransport::OpenForRead(const std::string& path)
{
    return Open(path, m_openedForRead, m_readHandles);
}

DeviceHandle RecordingTransport::OpenForWrite(const std::string& path)
{
    return Open(path, m_openedForWrite, m_writeHandles);
}

TransportResult RecordingTransport::SendFeatureReport(DeviceHandle handle, const uint8_t* data,
                                                      std::size_t length)
{
    std::function<void(const SentReport&)> callback;
    SentReport sent;
    // The latency is copied under the lock and slept without it, so other threads can use the
    // transport meanwhile.
    std::chrono::microseconds latency{};
    {
        std::lock_guard lock(m_mutex);
        latency = m_sendLatency;
    }
    if (latency.count() > 0)
        std::this_thread::sleep_for(latency);
    {
        // The state is checked after the delay, so an Unplug() or FailSends(true) during the wait
        // still makes this send fail.
        std::lock_guard lock(m_mutex);
        if (m_writeHandles.count(handle) == 0)
            return TransportResult::Failure("not a write handle of this transport");
        if (m_unplugged)
            return TransportResult::Failure("device unplugged");
        if (m_failSends)
            return TransportResult::Failure("send failure requested by the test");
        if (data == nullptr || length == 0)
            return TransportResult::Failure("empty report");
        sent = {handle, std::vector<uint8_t>(data, data + length), std::chrono::steady_clock::now(),
                std::this_thread::get_id()};
        m_reports.push_back(std::move(sent));
        // Copied so that OnSend() may replace the callback while this one runs.
        callback = m_onSend;
        if (callback)
            sent = m_reports.back(); // the callback gets its own copy, outside the lock
    }
    if (callback)
        callback(sent);
    return TransportResult::Success();
}

TransportResult RecordingTransport::ReadInputReport(DeviceHandle handle, uint8_t* buffer, std::size_t length)
{
    std::unique_lock lock(m_mutex);
    if (m_readHandles.count(handle) == 0)
        return TransportResult::Failure("not a read handle of this transport");
    // The condition is tested before waiting and after each wake-up, so a report queued earlier is
    // taken at once and a reader that loses the race for a report waits again.
    m_inputArrived.wait(lock, [&] { return m_unplugged || !m_inputQueue.empty(); });
    // An unplug wins over reports still in the queue; those are not delivered.
    if (m_unplugged)
        return TransportResult::Failure("device unplugged");
    const std::vector<uint8_t> report = std::move(m_inputQueue.front());
    m_inputQueue.pop_front();
    lock.unlock();
    // A 3-byte report read into an 8-byte buffer fills 3 bytes and leaves the other 5 as they
    // were; a longer report is cut off. With no buffer the report is still used up.
    if (buffer != nullptr && length > 0)
        std::memcpy(buffer, report.data(), std::min(length, report.size()));
    return TransportResult::Success();
}

void RecordingTransport::ConnectFeatureCollection(uint16_t featureReportByteLength)
{
    // The caps are written before the release store of the handle, so a thread that loads the
    // handle with acquire also sees them. The open goes through OpenForWrite(), so it is logged
    // there and obeys FailOpen().
    g_FeatureCaps = {0xFF01, 0x0001, 0, featureReportByteLength};
    g_hFeatureDevice.store(OpenForWrite("fake:feature"), std::memory_order_release);
}

void RecordingTransport::ConnectInputCollection(uint16_t inputReportByteLength)
{
    // Same order as for the feature collection: caps first, then the handle is published.
    g_InputCaps = {0xFF00, 0x0001, inputReportByteLength, 0};
    g_hInputDevice.store(OpenForRead("fake:input"), std::memory_order_release);
}

// Affects later enumerations and opens only; handles already issued keep working.
void RecordingTransport::SetInterfaces(std::vector<HidInterfaceInfo> interfaces)
{
    std::lock_guard lock(m_mutex);
    m_interfaces = std::move(interfaces);
}

void RecordingTransport::FailOpen(const std::string& path)
{
    std::lock_guard lock(m_mutex);
    m_failOpenPaths.insert(path);
}

void RecordingTransport::FailSends(bool fail)
{
    std::lock_guard lock(m_mutex);
    m_failSends = fail;
}

void RecordingTransport::SetSendLatency(std::chrono::microseconds latency)
{
    std::lock_guard lock(m_mutex);
    m_sendLatency = latency;
}

// An empty function turns the callback off. A send that has already copied the old one still calls
// it.
void RecordingTransport::OnSend(std::function<void(const SentReport&)> callback)
{
    std::lock_guard lock(m_mutex);
    m_onSend = std::move(callback);
}

void RecordingTransport::PushInputReport(std::vector<uint8_t> report)
{
    {
        std::lock_guard lock(m_mutex);
        m_inputQueue.push_back(std::move(report));
    }
    // Wakes all readers; one takes the report and the rest go back to waiting.
    m_inputArrived.notify_all();
}

void RecordingTransport::Unplug()
{
    {
        std::lock_guard lock(m_mutex);
        m_unplugged = true;
    }
    // Every blocked reader must wake here, since each has to return its own failure.
    m_inputArrived.notify_all();
}

// Returns a copy, so the caller can go through it while other threads keep sending.
std::vector<RecordingTransport::SentReport> RecordingTransport::Reports() const
{
    std::lock_guard lock(m_mutex);
    return m_reports;
}

std::vector<std::vector<uint8_t>> RecordingTransport::ReportBytes() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::vector<uint8_t>> bytes;
    bytes.reserve(m_reports.size());
    for (const SentReport& r : m_reports)
        bytes.push_back(r.bytes);
    return bytes;
}

std::size_t RecordingTransport::ReportCount() const
{
    std::lock_guard lock(m_mutex);
    return m_reports.size();
}

std::vector<std::string> RecordingTransport::OpenedForRead() const
{
    std::lock_guard lock(m_mutex);
    return m_openedForRead;
}

std::vector<std::string> RecordingTransport::OpenedForWrite() const
{
    std::lock_guard lock(m_mutex);
    return m_openedForWrite;
}

int RecordingTransport::EnumerateCalls() const
{
    std::lock_guard lock(m_mutex);
    return m_enumerateCalls;
}

// Clears the sent reports only; the open logs and the enumerate count stay.
void RecordingTransport::ClearReports()
{
    std::lock_guard lock(m_mutex);
    m_reports.clear();
}
