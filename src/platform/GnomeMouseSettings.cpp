#include "platform/GnomeMouseSettings.h"

#include <gio/gio.h>

#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <thread>

#include "platform/PointerSpeedMapping.h"

namespace {

constexpr char MOUSE_SCHEMA[] = "org.gnome.desktop.peripherals.mouse";
constexpr char SPEED_KEY[] = "speed";
// As long as any desktop call may take.
constexpr auto WRITE_LIMIT = std::chrono::milliseconds(200);

// GSettings hands writes to dconf-service in the background, and the program ends with
// _Exit right after the exit's write: wait until the service has stored them, but never
// hang on one that does not answer. False when it did not answer in time (the write may
// still be stored later).
bool SyncWithin(std::chrono::milliseconds limit)
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread([done] {
        g_settings_sync();
        done->set_value();
    }).detach();
    return finished.wait_for(limit) == std::future_status::ready;
}

bool IsMemoryBackend(GSettings* settings)
{
    GObject* backend = nullptr;
    g_object_get(settings, "backend", &backend, nullptr);
    if (backend == nullptr)
        return true;
    const bool memory = std::strcmp(G_OBJECT_TYPE_NAME(backend), "GMemorySettingsBackend") == 0;
    g_object_unref(backend);
    return memory;
}

} // namespace

GnomeMouseSettings::GnomeMouseSettings()
{
    // Looked up first: g_settings_new() on a missing schema ends the program.
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (source == nullptr)
        return;
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, MOUSE_SCHEMA, TRUE);
    if (schema == nullptr)
        return;
    if (g_settings_schema_has_key(schema, SPEED_KEY)) {
        GSettingsSchemaKey* key = g_settings_schema_get_key(schema, SPEED_KEY);
        // A key of another type would end the program in g_settings_get_double().
        if (g_variant_type_equal(g_settings_schema_key_get_value_type(key), G_VARIANT_TYPE_DOUBLE)) {
            m_speedKey = key;
            m_settings = g_settings_new_full(schema, nullptr, nullptr);
            m_stored = !IsMemoryBackend(m_settings);
        } else {
            g_settings_schema_key_unref(key);
        }
    }
    g_settings_schema_unref(schema);
}

GnomeMouseSettings::~GnomeMouseSettings()
{
    if (m_settings != nullptr)
        g_object_unref(m_settings);
    if (m_speedKey != nullptr)
        g_settings_schema_key_unref(m_speedKey);
}

bool GnomeMouseSettings::GetPointerSpeed(int& speed)
{
    std::lock_guard lock(m_mutex);
    if (m_settings == nullptr || !m_stored)
        return false;
    speed = PointerSpeedForAccelSpeed(g_settings_get_double(m_settings, SPEED_KEY));
    return true;
}

bool GnomeMouseSettings::SetPointerSpeed(int speed)
{
    std::lock_guard lock(m_mutex);
    if (m_settings == nullptr || !m_stored)
        return false;
    GVariant* value = g_variant_ref_sink(g_variant_new_double(AccelSpeedForPointerSpeed(speed)));
    // A schema whose range is narrower than -0.9..1 refuses the value instead of asserting.
    const bool set = g_settings_schema_key_range_check(m_speedKey, value) &&
                     g_settings_set_value(m_settings, SPEED_KEY, value);
    g_variant_unref(value);
    return set && SyncWithin(WRITE_LIMIT);
}

bool GnomeMouseSettings::GetWheelScrollLines(int&)
{
    return false; // GNOME leaves lines per notch to each toolkit
}

bool GnomeMouseSettings::SetWheelScrollLines(int)
{
    return false;
}
