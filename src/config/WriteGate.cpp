// SPDX-License-Identifier: GPL-2.0-or-later
#include "config/WriteGate.h"

#include <condition_variable>
#include <mutex>

namespace {

// Counts the file writes in progress and turns new ones away once closed. Tickets enter and leave
// the count under one mutex, and FinishFileWrites waits on idle for it to reach zero.
struct Gate {
    std::mutex mutex;
    std::condition_variable idle;
    int writing = 0;
    bool closed = false;
};

Gate& TheGate()
{
    // Never destroyed: a worker thread may still write while statics are torn down.
    static Gate& gate = *new Gate;
    return gate;
}

} // namespace

FileWriteTicket::FileWriteTicket()
{
    Gate& gate = TheGate();
    std::lock_guard lock(gate.mutex);
    m_admitted = !gate.closed;
    if (m_admitted)
        ++gate.writing;
}

FileWriteTicket::~FileWriteTicket()
{
    if (!m_admitted)
        return;
    Gate& gate = TheGate();
    {
        std::lock_guard lock(gate.mutex);
        --gate.writing;
    }
    gate.idle.notify_all();
}

bool FinishFileWrites(std::chrono::milliseconds limit)
{
    Gate& gate = TheGate();
    std::unique_lock lock(gate.mutex);
    // Closed under the same lock that admits tickets, so each ticket is either counted already or
    // refused. The wait releases the lock, letting writers leave.
    gate.closed = true;
    return gate.idle.wait_for(lock, limit, [&] { return gate.writing == 0; });
}

void ResetFileWrites()
{
    Gate& gate = TheGate();
    std::lock_guard lock(gate.mutex);
    gate.closed = false;
}
