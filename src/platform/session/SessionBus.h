// SPDX-License-Identifier: GPL-2.0-or-later
// SessionBus: the first use of the desktop's session bus, bounded. Qt's connection to the
// bus waits without a deadline for a bus that accepts and never answers, on the thread
// that asks and on Qt's D-Bus thread, so nothing of ours could use the bus afterwards. So
// the bus is probed first over a connection of our own with a deadline (the connect, the
// authentication and the Hello call); a bus that does not answer within it is absent for
// the rest of the run, for the tray, the KDE and the GNOME settings alike.
#pragma once

#include <QDBusConnection>
#include <chrono>
#include <string>

inline constexpr std::chrono::milliseconds SESSION_BUS_DEADLINE{200};

// Probes the session bus and, when it does not answer, hides it from Qt and GIO for the
// rest of the run (they then fail at once instead of waiting). Changes the environment:
// call it while the process has one thread, before anything else uses the bus.
void ProbeSessionBusAtStart();

// Whether the session bus answered. Probed at the first call when ProbeSessionBusAtStart
// has not run (tests); the same answer for the rest of the run.
bool SessionBusAnswers();

// Qt's connection to the session bus where it answered; else one that is not connected.
QDBusConnection SessionBusIfAnswering();

// One probe of a D-Bus address ("unix:path=...;unix:abstract=..."): true when a bus there
// answers Hello within deadline. An address of another transport (tcp) cannot be probed
// here and counts as answering: Qt is left to reach it.
bool BusAddressAnswers(const std::string& address, std::chrono::milliseconds deadline);
