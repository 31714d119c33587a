// SPDX-License-Identifier: GPL-2.0-or-later
// WriteGate: lets the end of the program wait for a settings or macro file write that
// another thread has begun, so an exit never cuts a write in half.
#pragma once

#include <chrono>

// Held for the length of one file write. Admitted() is false once the program has
// begun to end: the write must then not start.
class FileWriteTicket {
public:
    FileWriteTicket();
    ~FileWriteTicket();
    FileWriteTicket(const FileWriteTicket&) = delete;
    FileWriteTicket& operator=(const FileWriteTicket&) = delete;

    bool Admitted() const { return m_admitted; }

private:
    bool m_admitted;
};

// Refuses every later write and waits until the writes in progress are done, at most
// limit. False when the time ran out with a write still going.
bool FinishFileWrites(std::chrono::milliseconds limit);

// Writes allowed again. For tests.
void ResetFileWrites();
