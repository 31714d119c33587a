// SPDX-License-Identifier: GPL-2.0-or-later
#include "AtSpiReader.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QThread>
#include <csignal>
#include <deque>
#include <sys/wait.h>

#include "TiedChild.h"

// Starts an accessibility bus on a given session bus and reads the object tree published there
// through blocking D-Bus calls. The launcher side polls until it learns the bus address. The
// reader side connects to such an address and asks anew on each query, keeping no copy of the
// tree. A failed call turns into an empty result, so callers cannot tell it from an object that
// has nothing to report. The search combines the single queries, and what it finds can be passed
// on to carry out an action.
extern char** environ;

namespace {

const QString ACCESSIBLE = QStringLiteral("org.a11y.atspi.Accessible");
const QString ACTION = QStringLiteral("org.a11y.atspi.Action");

// A reply of signature a(so).
std::vector<AtSpiObject> ObjectList(const QDBusMessage& reply)
{
    std::vector<AtSpiObject> objects;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return objects;
    // Qt hands over a compound type still packed, so it is unpacked here in signature order, with
    // each begin matched by its end.
    const auto list = reply.arguments().at(0).value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QString service;
        QDBusObjectPath path;
        list.beginStructure();
        list >> service >> path;
        list.endStructure();
        objects.push_back({service, path.path()});
    }
    list.endArray();
    return objects;
}

// Waits up to 2 s for the answer. An error or a timeout comes back as a message that is not a
// ReplyMessage, which is why callers test the type before reading arguments.
QDBusMessage Call(QDBusConnection& bus, const AtSpiObject& object, const QString& interface, const QString& method,
                  const QVariantList& arguments = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(object.service, object.path, interface, method);
    message.setArguments(arguments);
    return bus.call(message, QDBus::Block, 2000);
}

} // namespace

AtSpiBus::AtSpiBus(const std::string& sessionBusAddress)
{
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry)
        variables.emplace_back(*entry);
    variables.push_back("DBUS_SESSION_BUS_ADDRESS=" + sessionBusAddress);
    // Filled only after the last push to `variables`: these pointers lead into its strings, and a
    // later growth of that vector could move them.
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    char program[] = "/usr/libexec/at-spi-bus-launcher";
    char now[] = "--launch-immediately";
    char* argv[] = {program, now, nullptr};
    m_pid = StartTiedChild(argv, envp.data());
    if (m_pid < 0)
        return;

    QDBusConnection session = QDBusConnection::connectToBus(QString::fromStdString(sessionBusAddress),
                                                            QStringLiteral("at-spi-launcher-session"));
    // 200 tries with a 50 ms pause after each failure make 10 s of pauses; time spent inside the
    // calls comes on top.
    for (int attempt = 0; attempt < 200 && m_address.isEmpty(); ++attempt) {
        QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                          QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
        const QDBusReply<QString> reply = session.call(ask, QDBus::Block, 1000);
        if (reply.isValid())
            m_address = reply.value();
        else
            QThread::msleep(50);
    }
    // Frees the name, so a later AtSpiBus opens a new connection instead of getting this one back.
    QDBusConnection::disconnectFromBus(QStringLiteral("at-spi-launcher-session"));
}

// A failed start leaves m_pid at -1, and kill() with -1 would signal every process the user may
// reach, hence the test. waitpid then reaps the child.
AtSpiBus::~AtSpiBus()
{
    // The launcher ends its bus and the registry with it.
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
}

// Qt returns the existing connection for a name already in use, so two readers alive at once would
// share the first one's bus.
AtSpiReader::AtSpiReader(const QString& a11yBusAddress)
    : m_bus(QDBusConnection::connectToBus(a11yBusAddress, QStringLiteral("at-spi-reader")))
{
}

AtSpiReader::~AtSpiReader() { QDBusConnection::disconnectFromBus(QStringLiteral("at-spi-reader")); }

std::vector<AtSpiObject> AtSpiReader::Applications()
{
    return Children({QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/accessible/root")});
}

std::vector<AtSpiObject> AtSpiReader::Children(const AtSpiObject& object)
{
    return ObjectList(Call(m_bus, object, ACCESSIBLE, QStringLiteral("GetChildren")));
}

// The name is a property, not a method, so it is fetched with Properties.Get, whose answer wraps
// the string in a variant.
QString AtSpiReader::Name(const AtSpiObject& object)
{
    const QDBusMessage reply = Call(m_bus, object, QStringLiteral("org.freedesktop.DBus.Properties"),
                                    QStringLiteral("Get"), {ACCESSIBLE, QStringLiteral("Name")});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().at(0).value<QDBusVariant>().variant().toString();
}

QString AtSpiReader::RoleName(const AtSpiObject& object)
{
    const QDBusReply<QString> reply = Call(m_bus, object, ACCESSIBLE, QStringLiteral("GetRoleName"));
    return reply.isValid() ? reply.value() : QString();
}

// An action's position in this list is the index DoAction sends, so entries must not be dropped or
// reordered.
std::vector<QString> AtSpiReader::ActionNames(const AtSpiObject& object)
{
    std::vector<QString> names;
    const QDBusMessage reply = Call(m_bus, object, ACTION, QStringLiteral("GetActions"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return names;
    const auto list = reply.arguments().at(0).value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QString name, description, keys;
        list.beginStructure();
        list >> name >> description >> keys;
        list.endStructure();
        names.push_back(name);
    }
    list.endArray();
    return names;
}

bool AtSpiReader::DoAction(const AtSpiObject& object, const QString& actionName)
{
    const std::vector<QString> names = ActionNames(object);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i].compare(actionName, Qt::CaseInsensitive) == 0) {
            // The first match decides. True needs both a valid reply and the object's own yes.
            const QDBusReply<bool> done = Call(m_bus, object, ACTION, QStringLiteral("DoAction"), {int(i)});
            return done.isValid() && done.value();
        }
    return false;
}

std::optional<AtSpiObject> AtSpiReader::WaitFor(const QString& roleName, const QString& name,
                                                std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // At least one walk is made, even with a zero timeout. The deadline is checked only between
    // walks, so a slow walk can run past it.
    do {
        std::deque<AtSpiObject> queue;
        for (const AtSpiObject& application : Applications())
            queue.push_back(application);
        // A bound on the walk, in case an object lists itself below itself.
        for (int visited = 0; !queue.empty() && visited < 2000; ++visited) {
            const AtSpiObject object = queue.front();
            queue.pop_front();
            // The role is asked first, which saves the second call for objects of another role.
            if (RoleName(object) == roleName && Name(object) == name)
                return object;
            for (const AtSpiObject& child : Children(object))
                queue.push_back(child);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}
