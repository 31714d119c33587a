// SPDX-License-Identifier: GPL-2.0-or-later
// SystemBus: whether the system's D-Bus answers at all, asked with a deadline. Qt's own
// connection waits without one for a bus that accepts and never answers, and it waits on
// Qt's D-Bus thread, which every bus of the program shares; so the bus is asked first
// over a socket of our own.
#pragma once

#include <chrono>
#include <string>

inline constexpr std::chrono::milliseconds SYSTEM_BUS_DEADLINE{200};

// $DBUS_SYSTEM_BUS_ADDRESS, else the well-known socket libdbus uses.
std::string SystemBusAddress();

// Connects to the first Unix socket of address ("unix:path=..." or "unix:abstract=...",
// entries separated by ';') and authenticates as this user; true when the bus accepts
// the authentication within deadline. Other transports are not probed: false.
bool BusAnswersWithin(const std::string& address, std::chrono::milliseconds deadline);
