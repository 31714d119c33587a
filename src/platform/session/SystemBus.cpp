// SPDX-License-Identifier: GPL-2.0-or-later
// Where the system bus is (see SystemBus.h).
#include "platform/session/SystemBus.h"

#include "platform/session/DesktopSession.h"

std::string SystemBusAddress()
{
    const std::string address = EnvironmentValue("DBUS_SYSTEM_BUS_ADDRESS");
    return !address.empty() ? address : "unix:path=/var/run/dbus/system_bus_socket";
}
