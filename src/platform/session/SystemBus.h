// SPDX-License-Identifier: GPL-2.0-or-later
// SystemBus: where the system's D-Bus is. Qt's own connection waits without a deadline for
// a bus that accepts and never answers, on Qt's D-Bus thread, which every bus of the
// program shares; so the bus is probed first with the session bus's bounded probe
// (BusAddressAnswers in SessionBus.h).
#pragma once

#include <chrono>
#include <string>

inline constexpr std::chrono::milliseconds SYSTEM_BUS_DEADLINE{200};

// $DBUS_SYSTEM_BUS_ADDRESS, else the well-known socket libdbus uses.
std::string SystemBusAddress();
