// SPDX-License-Identifier: GPL-2.0-or-later
// Where the system bus is (see SystemBus.h).
#include "platform/session/SystemBus.h"

#include <cstdlib>

std::string SystemBusAddress()
{
    const char* address = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
    return address && *address ? address : "unix:path=/var/run/dbus/system_bus_socket";
}
