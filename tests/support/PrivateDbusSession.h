// SPDX-License-Identifier: GPL-2.0-or-later
// PrivateDbusSession: a D-Bus session bus of the test's own (dbus-daemon --session), so
// a test can register fake desktop services or start dconf without touching anyone's
// real session. Stopped when the object goes away.
#pragma once

#include <string>
#include <vector>

class PrivateDbusSession {
public:
    // environment: "NAME=value" entries the bus and the services it starts see on top of
    // this process's own (XDG_CONFIG_HOME for dconf, for instance).
    explicit PrivateDbusSession(const std::vector<std::string>& environment = {});
    ~PrivateDbusSession();
    PrivateDbusSession(const PrivateDbusSession&) = delete;
    PrivateDbusSession& operator=(const PrivateDbusSession&) = delete;

    // The bus address for DBUS_SESSION_BUS_ADDRESS; empty when the daemon did not start.
    const std::string& Address() const { return m_address; }
    const std::string& Error() const { return m_error; }

private:
    std::string m_address;
    std::string m_error;
    int m_pid = 0;
};
