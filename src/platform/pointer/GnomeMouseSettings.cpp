// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pointer/GnomeMouseSettings.h"

#include <chrono>

#include "platform/pointer/PointerSpeedMapping.h"
#include "platform/session/GioLibrary.h"
#include "platform/session/SessionBus.h"

namespace {

constexpr char MOUSE_SCHEMA[] = "org.gnome.desktop.peripherals.mouse";
constexpr char SPEED_KEY[] = "speed";
// Saved for a key the user never set: the end resets it, so GNOME's default applies again.
constexpr char DEFAULT_SPEED[] = "default";
// As long as any desktop call may take.
constexpr auto WRITE_LIMIT = std::chrono::milliseconds(200);

} // namespace

GnomeMouseSettings::GnomeMouseSettings()
{
    const Gio& gio = TheGio();
    // dconf stores every write through the session bus: without one that answers, no
    // write would ever be stored.
    if (!gio.loaded || !SessionBusAnswers())
        return;
    GSettingsSchema* schema = LookUpSchemaWithKey(MOUSE_SCHEMA, SPEED_KEY);
    if (schema == nullptr)
        return;
    GSettingsSchemaKey* key = gio.g_settings_schema_get_key(schema, SPEED_KEY);
    // A key of another type would end the program in g_settings_get_double().
    if (g_variant_type_equal(gio.g_settings_schema_key_get_value_type(key), G_VARIANT_TYPE_DOUBLE)) {
        m_speedKey = key;
        m_settings = gio.g_settings_new_full(schema, nullptr, nullptr);
        m_stored = !IsMemoryBackend(m_settings);
    } else {
        gio.g_settings_schema_key_unref(key);
    }
    gio.g_settings_schema_unref(schema);
}

GnomeMouseSettings::~GnomeMouseSettings()
{
    if (m_settings != nullptr)
        TheGio().g_object_unref(m_settings);
    if (m_speedKey != nullptr)
        TheGio().g_settings_schema_key_unref(m_speedKey);
}

bool GnomeMouseSettings::GetPointerSpeed(int& speed)
{
    std::lock_guard lock(m_mutex);
    if (m_settings == nullptr || !m_stored)
        return false;
    speed = PointerSpeedForAccelSpeed(TheGio().g_settings_get_double(m_settings, SPEED_KEY));
    return true;
}

bool GnomeMouseSettings::SetPointerSpeed(int speed)
{
    std::lock_guard lock(m_mutex);
    if (m_settings == nullptr || !m_stored)
        return false;
    return SetSpeed(AccelSpeedForPointerSpeed(speed));
}

bool GnomeMouseSettings::SetSpeed(double accelSpeed)
{
    GVariant* value = g_variant_ref_sink(g_variant_new_double(accelSpeed));
    // A schema whose range is narrower than -0.9..1 refuses the value instead of asserting.
    const bool set = TheGio().g_settings_schema_key_range_check(m_speedKey, value) &&
                     TheGio().g_settings_set_value(m_settings, SPEED_KEY, value);
    g_variant_unref(value);
    return set && SyncWithin(WRITE_LIMIT);
}

std::string GnomeMouseSettings::SavePointerSpeed()
{
    std::lock_guard lock(m_mutex);
    if (m_settings == nullptr || !m_stored)
        return {};
    GVariant* user = TheGio().g_settings_get_user_value(m_settings, SPEED_KEY);
    if (user == nullptr)
        return DEFAULT_SPEED;
    const double speed = g_variant_get_double(user);
    g_variant_unref(user);
    return AccelSpeedText(speed);
}

bool GnomeMouseSettings::RestorePointerSpeed(const std::string& saved)
{
    std::lock_guard lock(m_mutex);
    if (m_settings == nullptr || !m_stored)
        return false;
    if (saved == DEFAULT_SPEED) {
        TheGio().g_settings_reset(m_settings, SPEED_KEY);
        return SyncWithin(WRITE_LIMIT);
    }
    const auto speed = ParseAccelSpeed(saved);
    return speed && SetSpeed(*speed);
}

bool GnomeMouseSettings::GetWheelScrollLines(int&)
{
    return false; // GNOME leaves lines per notch to each toolkit
}

bool GnomeMouseSettings::SetWheelScrollLines(int)
{
    return false;
}
