// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pointer/KdeMouseSettings.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QRegularExpression>
#include <QVariantMap>

#include "platform/pointer/PointerSpeedMapping.h"

namespace {

// Reads and writes pointer acceleration over D-Bus. The public speed methods lock m_mutex and go
// through FindPointers, which asks the manager object for device names, fetches the properties of
// those with a plain name and keeps the adjustable pointers. Gets report the first pointer's
// value, while sets send one value to all the paths found. The device list is queried afresh for
// each operation, so a mouse plugged in later is included next time. FindPointers and
// SetAcceleration expect the lock to be held already, since std::mutex cannot be locked twice by
// one thread.
const QString KWIN_SERVICE = QStringLiteral("org.kde.KWin");
const QString MANAGER_PATH = QStringLiteral("/org/kde/KWin/InputDevice");
const QString MANAGER_INTERFACE = QStringLiteral("org.kde.KWin.InputDeviceManager");
const QString DEVICE_INTERFACE = QStringLiteral("org.kde.KWin.InputDevice");
const QString PROPERTIES_INTERFACE = QStringLiteral("org.freedesktop.DBus.Properties");

// One call to KWin's properties interface; nothing on an error or after the timeout.
std::optional<QVariantList> CallProperties(QDBusConnection& bus, const QString& path, const QString& method,
                                           const QVariantList& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(KWIN_SERVICE, path, PROPERTIES_INTERFACE, method);
    call.setArguments(arguments);
    const QDBusMessage reply = bus.call(call, QDBus::Block, KdeMouseSettings::CALL_TIMEOUT_MS);
    // A timeout arrives as an error message too, so this one test covers it.
    if (reply.type() != QDBusMessage::ReplyMessage)
        return std::nullopt;
    return reply.arguments();
}

// A device's sysName becomes part of an object path: only a plain name may.
bool IsPathElement(const QString& name)
{
    static const QRegularExpression element(QStringLiteral("^[A-Za-z0-9_]+$"));
    return element.match(name).hasMatch();
}

// GetAll's dictionary arrives still marshalled in a QDBusArgument. Any other shape gives an empty
// map, in which "pointer" reads as false, so FindPointers passes over that device.
QVariantMap PropertyMap(const QVariantList& arguments)
{
    if (arguments.size() != 1 || !arguments.front().canConvert<QDBusArgument>())
        return {};
    return qdbus_cast<QVariantMap>(arguments.front().value<QDBusArgument>());
}

} // namespace

KdeMouseSettings::KdeMouseSettings(const QDBusConnection& bus) : m_bus(bus) {}

std::optional<KdeMouseSettings::Pointers> KdeMouseSettings::FindPointers()
{
    if (!m_bus.isConnected())
        return std::nullopt;
    const auto names = CallProperties(m_bus, MANAGER_PATH, QStringLiteral("Get"),
                                      {MANAGER_INTERFACE, QStringLiteral("devicesSysNames")});
    if (!names || names->size() != 1)
        return std::nullopt;
    // Get wraps the property in a D-Bus variant, so it is unwrapped before its type is checked.
    const QVariant list = names->front().value<QDBusVariant>().variant();
    if (list.metaType() != QMetaType::fromType<QStringList>())
        return std::nullopt;
    Pointers pointers;
    for (const QString& sysName : list.toStringList()) {
        if (!IsPathElement(sysName))
            continue;
        const QString path = MANAGER_PATH + '/' + sysName;
        const auto all = CallProperties(m_bus, path, QStringLiteral("GetAll"), {DEVICE_INTERFACE});
        if (!all)
            return std::nullopt; // a compositor that stops answering halfway is not answering
        const QVariantMap properties = PropertyMap(*all);
        // A missing property gives an invalid QVariant, whose type is not double, so the device is
        // skipped below; a missing supportsPointerAcceleration counts as support.
        const QVariant acceleration = properties.value(QStringLiteral("pointerAcceleration"));
        // Keyboards with a few mouse keys and switches stay as they are.
        if (!properties.value(QStringLiteral("pointer")).toBool() ||
            !properties.value(QStringLiteral("supportsPointerAcceleration"), true).toBool() ||
            acceleration.metaType() != QMetaType::fromType<double>())
            continue;
        if (pointers.paths.isEmpty())
            pointers.firstAcceleration = acceleration.toDouble();
        pointers.paths.append(path);
    }
    // Finding no adjustable pointer is a failure too, so callers never read firstAcceleration
    // without a device behind it.
    if (pointers.paths.isEmpty())
        return std::nullopt;
    return pointers;
}

bool KdeMouseSettings::GetPointerSpeed(int& speed)
{
    std::lock_guard lock(m_mutex);
    const auto pointers = FindPointers();
    if (!pointers)
        return false;
    speed = PointerSpeedForAccelSpeed(pointers->firstAcceleration);
    return true;
}

bool KdeMouseSettings::SetPointerSpeed(int speed)
{
    std::lock_guard lock(m_mutex);
    return SetAcceleration(AccelSpeedForPointerSpeed(speed));
}

std::string KdeMouseSettings::SavePointerSpeed()
{
    std::lock_guard lock(m_mutex);
    const auto pointers = FindPointers();
    return pointers ? AccelSpeedText(pointers->firstAcceleration) : std::string();
}

bool KdeMouseSettings::RestorePointerSpeed(const std::string& saved)
{
    std::lock_guard lock(m_mutex);
    // An empty save, made when no pointer was found, does not parse, so nothing is sent.
    const auto acceleration = ParseAccelSpeed(saved);
    return acceleration && SetAcceleration(*acceleration);
}

bool KdeMouseSettings::SetAcceleration(double acceleration)
{
    const auto pointers = FindPointers();
    if (!pointers)
        return false;
    // Set takes a variant as its third argument; a bare double would give the call another
    // signature.
    const QVariant value = QVariant::fromValue(QDBusVariant(acceleration));
    bool all = true;
    // The call stands before "&& all", so a device that fails does not keep later ones from being
    // set; the result is still false.
    for (const QString& path : pointers->paths)
        all = CallProperties(m_bus, path, QStringLiteral("Set"),
                             {DEVICE_INTERFACE, QStringLiteral("pointerAcceleration"), value})
                  .has_value() &&
              all;
    return all;
}

bool KdeMouseSettings::GetWheelScrollLines(int&)
{
    return false;
}

bool KdeMouseSettings::SetWheelScrollLines(int)
{
    return false;
}
