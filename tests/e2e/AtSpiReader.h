// SPDX-License-Identifier: GPL-2.0-or-later
// A screen reader's view for end-to-end tests: the accessibility bus of a private
// session (at-spi-bus-launcher, which starts the registry), and a reader that walks the
// tree an application shows there and carries out its actions, over D-Bus as Orca does.
#pragma once

#include <QDBusConnection>
#include <QString>
#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// at-spi-bus-launcher on a session bus, ended with the object.
class AtSpiBus {
public:
    explicit AtSpiBus(const std::string& sessionBusAddress);
    ~AtSpiBus();
    AtSpiBus(const AtSpiBus&) = delete;
    AtSpiBus& operator=(const AtSpiBus&) = delete;

    // The accessibility bus's address once the launcher answers (10 s at most); empty
    // when it does not.
    QString Address() const { return m_address; }

private:
    pid_t m_pid = -1;
    QString m_address;
};

// One object of the tree: the bus name of its application and its path.
struct AtSpiObject {
    QString service;
    QString path;
    bool operator==(const AtSpiObject&) const = default;
};

class AtSpiReader {
public:
    explicit AtSpiReader(const QString& a11yBusAddress);
    ~AtSpiReader();

    // The applications the registry knows.
    std::vector<AtSpiObject> Applications();
    std::vector<AtSpiObject> Children(const AtSpiObject& object);
    QString Name(const AtSpiObject& object);
    QString RoleName(const AtSpiObject& object); // "menu item", "popup menu" ...
    std::vector<QString> ActionNames(const AtSpiObject& object);
    // Carries out the action of that name (in any case); false when the object has none.
    bool DoAction(const AtSpiObject& object, const QString& actionName);

    // Waits for an object with this role and name anywhere below the applications
    // (searched breadth first); nullopt after the timeout.
    std::optional<AtSpiObject> WaitFor(const QString& roleName, const QString& name, std::chrono::milliseconds timeout);

private:
    QDBusConnection m_bus;
};
